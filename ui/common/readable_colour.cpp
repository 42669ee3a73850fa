/*
 * Measures contrast between colours by their relative luminance and adjusts colours to reach a
 * minimum ratio. readableOn pushes an opaque hue towards black or white until it reads on the
 * background. tintBehind lowers a tint's alpha until text over the blended tint still reaches the
 * ratio.
 */
#include "ui/common/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace kviral {

namespace {

double linear(double channel) {
  // Undoes the sRGB gamma of a channel in 0..1.
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](double a, double b) {
    return static_cast<float>(a + (b - a) * share);
  };
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                          channel(a.blueF(), b.blueF()));
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Ranges from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blended(const QColor& colour, const QColor& background) {
  // Alpha 0.25 gives the colour a quarter of the way from the background towards it.
  return mixed(background, colour, colour.alphaF());
}

QColor readableOn(const QColor& hue, const QColor& background, double minimum) {
  QColor opaque = hue.toRgb();
  opaque.setAlpha(255);
  if (contrastRatio(opaque, background) >= minimum) return opaque;
  // Towards the end of the scale that lies farther from the background.
  const QColor end = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                         ? QColor(Qt::black)
                         : QColor(Qt::white);
  // The contrast grows with the share of the end: halve to the least share,
  // then step on until the colour in 8 bits a channel still reaches it.
  double low = 0;
  double high = 1;
  // Twenty halvings narrow the share to within 1/2^20, about one millionth.
  for (int step = 0; step < 20; ++step) {
    const double middle = (low + high) / 2;
    (contrastRatio(mixed(opaque, end, middle), background) >= minimum ? high : low) = middle;
  }
  // Rounding to 8 bits can lose a little contrast, so the search steps on from the found share in
  // steps of 1/512.
  for (double share = high; share < 1; share += 1.0 / 512) {
    const QColor candidate = QColor(mixed(opaque, end, share).rgb());
    if (contrastRatio(candidate, background) >= minimum) return candidate;
  }
  return end;
}

QColor tintBehind(const QColor& hue, const QColor& background, const QColor& text, int maxAlpha,
                  double minimum) {
  QColor tint = hue.toRgb();
  // Alpha falls from maxAlpha in steps of 5; if no tested alpha keeps the contrast, the tint
  // becomes fully transparent.
  for (int alpha = maxAlpha; alpha > 0; alpha -= 5) {
    tint.setAlpha(alpha);
    if (contrastRatio(text, blended(tint, background)) >= minimum) return tint;
  }
  tint.setAlpha(0);
  return tint;
}

}  // namespace kviral
