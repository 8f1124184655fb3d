#pragma once
// The registry's XML routines beside the shared flat layout (DataSetToDOMroot,
// common/output/ExportFieldUtils.h): the row-wise layout of a dataset, reading an XML file
// into a document tree and showing an element with its children in a tree view.

#include "platform/data/Dataset.h"
#include "platform/files/XmlWriter.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Under the document element (named "adatok" when it has no name yet) one element GroupName,
// under it one element RowName per record, under that one element per field named by the
// field name, holding the field's text with "<" and ">" as "-*" (quotes written as entities).
// A dataset without records leaves the group element empty. The dataset is opened for this
// and closed afterwards.
void DataSetToDOMNode(const QString &GroupName, const QString &RowName, XmlDocument &XMLDoc, Dataset &DataSet);

// Adds the element as the last child of parent (a top-level item without one) and, below it,
// one item per attribute ("[name = "value"]") and its child elements. The caption is the
// element's name, or name + " = " + text when it holds text only. Returns the new item.
QTreeWidgetItem *XMLNodeToTreeView(const XmlElement &node, QTreeWidgetItem *parent, QTreeWidget *tree);

// Reads an XML file in UTF-8, Windows-1250, ISO-8859-2 or IBM852 (as its declaration says)
// into doc (elements, attributes and the text of elements without child elements). False
// with the reason in error.
bool LoadXMLDocument(const QString &fileName, XmlDocument &doc, QString *error = nullptr);
