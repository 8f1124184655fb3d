#pragma once
// Fixed user ids the programs compare with.

// The suite maintainers' service user. No row of AdmUser can carry it (its keys are
// positive), so no real account is ever treated as the service user.
inline constexpr int ServiceUserID = -1000;
