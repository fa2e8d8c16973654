#include "forms/font_size.h"

#include <cmath>

namespace forms {

namespace {

int scale(int value, int numerator, int denominator)
{
  // std::lround rounds halves away from zero.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

int pixels_to_points(int pixels, int dpi) { return scale(pixels, 72, dpi); }

int points_to_pixels(int points, int dpi) { return scale(points, dpi, 72); }

int screen_dpi(int height_pixels, int height_millimetres)
{
  const double millimetres = height_millimetres > 0 ? height_millimetres : 300;
  return static_cast<int>(std::lround(height_pixels * 25.4 / millimetres));
}

FontSize FontSize::from_pixels(int pixels, int dpi)
{
  FontSize size;
  size.set_pixels(pixels, dpi);
  return size;
}

bool FontSize::set_points(int points, int dpi)
{
  if (points == points_)
    return false;
  points_ = points;
  pixels_ = points_to_pixels(points, dpi);
  return true;
}

bool FontSize::set_pixels(int pixels, int dpi)
{
  if (pixels == pixels_)
    return false;
  pixels_ = pixels;
  points_ = pixels_to_points(pixels, dpi);
  return true;
}

}  // namespace forms
