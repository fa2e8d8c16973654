// Draws the tile picture: four beige game tiles in a 2 x 2 square on a green
// ground, bearing Z, O, R, V with their French Scrabble values. Writes an opaque
// PNG of SIZE x SIZE pixels.
//   draw_tiles SIZE OUTPUT.png
// The PNGs in this folder are its output, kept in the repository so that every
// build embeds the same pixels whatever fonts the build machine has.
#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <cstdint>
#include <cstdlib>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <iostream>
#include <pangomm/init.h>
#include <pangomm/layout.h>
#include <string>

namespace {

struct Tile {
  const char* letter;
  const char* value;
};

constexpr Tile tiles[] = {{"Z", "10"}, {"O", "1"}, {"R", "1"}, {"V", "4"}};

void rounded_square(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double side,
                    double radius)
{
  cr->begin_new_sub_path();
  cr->arc(x + side - radius, y + radius, radius, -M_PI / 2, 0);
  cr->arc(x + side - radius, y + side - radius, radius, 0, M_PI / 2);
  cr->arc(x + radius, y + side - radius, radius, M_PI / 2, M_PI);
  cr->arc(x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cr->close_path();
}

void draw_text(const Cairo::RefPtr<Cairo::Context>& cr, const std::string& text, double pixels,
               double x, double y, bool centre)
{
  auto layout = Pango::Layout::create(cr);
  Pango::FontDescription font("DejaVu Sans Bold");
  font.set_absolute_size(pixels * PANGO_SCALE);
  layout->set_font_description(font);
  layout->set_text(text);
  Pango::Rectangle ink, logical;
  layout->get_pixel_extents(ink, logical);
  // Place by the ink box: the letters' own outline, not the line height.
  const double left =
      centre ? x - ink.get_x() - ink.get_width() / 2.0 : x - ink.get_x() - ink.get_width();
  const double top =
      centre ? y - ink.get_y() - ink.get_height() / 2.0 : y - ink.get_y() - ink.get_height();
  cr->move_to(left, top);
  layout->show_in_cairo_context(cr);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::cerr << "usage: draw_tiles SIZE OUTPUT.png\n";
    return 2;
  }
  const int size = std::atoi(argv[1]);
  Pango::init();
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, size, size);
  auto cr = Cairo::Context::create(surface);
  cr->set_source_rgb(0x12 / 255.0, 0x93 / 255.0, 0x40 / 255.0);
  cr->paint();

  const double gap = size / 16.0;
  const double side = (size - 3 * gap) / 2;
  for (int i = 0; i < 4; ++i) {
    const double x = gap + (i % 2) * (side + gap);
    const double y = gap + (i / 2) * (side + gap);
    rounded_square(cr, x, y, side, side / 8);
    cr->set_source_rgb(0.96, 0.87, 0.70);
    cr->fill_preserve();
    cr->set_source_rgb(0.55, 0.42, 0.25);
    cr->set_line_width(std::max(1.0, size / 64.0));
    cr->stroke();
    cr->set_source_rgb(0.08, 0.06, 0.04);
    draw_text(cr, tiles[i].letter, side * 0.72, x + side * 0.42, y + side * 0.45, true);
    draw_text(cr, tiles[i].value, std::max(side * 0.30, 5.0), x + side - side * 0.08,
              y + side - side * 0.08, false);
  }
  surface->flush();
  // Cairo writes an opaque surface as an RGB PNG; the pictures are RGBA with an
  // alpha of 255 everywhere, so copy the pixels into a pixbuf with alpha.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
  for (int y = 0; y < size; ++y) {
    const auto* from =
        reinterpret_cast<const std::uint32_t*>(surface->get_data() + y * surface->get_stride());
    guchar* to = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
    for (int x = 0; x < size; ++x, to += 4) {
      to[0] = (from[x] >> 16) & 0xFF;
      to[1] = (from[x] >> 8) & 0xFF;
      to[2] = from[x] & 0xFF;
      to[3] = 0xFF;
    }
  }
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(pixbuf, argv[2], "png", &error, nullptr);
  g_object_unref(pixbuf);
  if (!saved) {
    std::cerr << "draw_tiles: " << error->message << '\n';
    g_error_free(error);
    return 1;
  }
  return 0;
}
