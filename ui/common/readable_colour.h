// The contrast rule every colour the window draws follows: a colour the
// palette does not give is taken as a hue and made as dark or as light as
// it must be to read against the palette's background, so that the window
// stays readable under a light, a dark or a high-contrast desktop palette.
// Contrast is the WCAG 2 ratio of relative luminances.
#pragma once

#include <QColor>

namespace kviral {

// Text and the marks one reads (labels, names, links): WCAG AA.
inline constexpr double TextContrast = 4.5;
// Lines and outlines that only have to be seen.
inline constexpr double LineContrast = 3.0;

// From 1 (the same luminance) to 21 (black on white); alpha is ignored.
double contrastRatio(const QColor& a, const QColor& b);

// colour laid over background with its alpha, as the painter does.
QColor blended(const QColor& colour, const QColor& background);

// hue itself when it reads on background, else hue darkened (on a light
// background) or lightened (on a dark one) just enough to reach minimum, or
// as far as black or white go.
QColor readableOn(const QColor& hue, const QColor& background, double minimum = TextContrast);

// A translucent tint of hue over background, as strong as it may be (up
// to maxAlpha) with text still reading on it.
QColor tintBehind(const QColor& hue, const QColor& background, const QColor& text,
                  int maxAlpha = 110, double minimum = TextContrast);

}  // namespace kviral
