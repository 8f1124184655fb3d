#pragma once

// A colour as a rule gives it (red, green, blue 0-255); the default one is invalid: the
// control's own. Windows paint it through toQColor (platform/ui/RgbColor.h).
struct Rgb {
    int red = -1;
    int green = 0;
    int blue = 0;

    constexpr Rgb() = default;
    constexpr Rgb(int r, int g, int b) : red(r), green(g), blue(b) {}
    constexpr bool isValid() const { return red >= 0; }
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};
