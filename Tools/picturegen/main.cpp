// Draws the app's placeholder artwork: plain pictures with a colour, an
// optional rounded shape and a short label, from Resources/pictures.list.
// Each line: NAME WIDTHxHEIGHT #RRGGBB[AA] [round] [glyph|frame|wave|chevron] [LABEL...]
// NAME is the file name written into the output folder ("rightButton@2x.png").
// "glyph": the label is the picture (a bar button's arrow or sign): drawn in
// COLOUR on a transparent picture, it fills the picture instead of being a
// caption a third of its height.
// "chevron": LABEL "down" or "up": a chevron in COLOUR on a transparent
// picture, four fifths of its height tall (an expand or collapse control).
// "frame": only a border in COLOUR, on a transparent picture (a viewfinder).
// "wave": COLOUR below a wave across the picture, transparent above it (a
// band's wavy top edge, over which what lies behind shows).
// --palette writes palette PNGs (see PalettePng.h), for pictures kept in the
// repository by the hundred.

#include "PalettePng.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool parseColor(const std::string& text, double rgba[4])
{
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    unsigned v[4] = { 0, 0, 0, 255 };
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i)
        v[i] = static_cast<unsigned>(std::stoul(text.substr(1 + i * 2, 2), nullptr, 16));
    for (int i = 0; i < 4; ++i)
        rgba[i] = v[i] / 255.0;
    return true;
}

void roundedRect(cairo_t* cr, double w, double h, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, w - r, r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, r, h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, r, r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// The label alone, in the line's colour on a transparent picture, scaled so
// that its ink fills four fifths of the picture and centred by its ink.
void drawGlyph(cairo_t* cr, int w, int h, const double rgba[4], const std::string& label)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_text(layout, label.c_str(), -1);
    const auto setSize = [layout](double pixels) {
        PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
        pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
    };
    constexpr double kProbe = 100;
    setSize(kProbe);
    PangoRectangle ink {};
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    if (ink.width > 0 && ink.height > 0) {
        setSize(kProbe * 0.8 * std::min(double(w) / ink.width, double(h) / ink.height));
        pango_layout_get_pixel_extents(layout, &ink, nullptr);
        cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
        cairo_move_to(cr, (w - ink.width) / 2.0 - ink.x, (h - ink.height) / 2.0 - ink.y);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
}

struct Shape {
    bool round = false;
    bool glyph = false;
    bool frame = false;
    bool wave = false;
    bool chevron = false;
};

// Two strokes meeting at a point: four fifths of the width wide, but at most
// twice as wide as four fifths of the height (a right angle), and four fifths
// of the height tall, but at most three quarters of its width (no steeper).
// The stroke is a fifth of the chevron's height, so it still reads when the
// picture is shown at a third of its size.
void drawChevron(cairo_t* cr, int w, int h, const double rgba[4], bool up)
{
    const double width = std::min(w * 0.8, 2 * h * 0.8);
    const double height = std::min(h * 0.8, width * 0.75);
    const double line = height / 5;
    // The stroke's ends and point lie half a stroke inside the chevron's box.
    const double top = (h - height) / 2 + line / 2, bottom = (h + height) / 2 - line / 2;
    const double left = (w - width) / 2 + line / 2, right = (w + width) / 2 - line / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, left, up ? bottom : top);
    cairo_line_to(cr, w / 2.0, up ? top : bottom);
    cairo_line_to(cr, right, up ? bottom : top);
    cairo_set_line_width(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
    cairo_stroke(cr);
}

// Four crests across the width; the wave line swings between half and four
// fifths of the height, and the colour fills the picture below it.
void drawWave(cairo_t* cr, int w, int h, const double rgba[4])
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; ++x)
        cairo_line_to(cr, x, h * (0.65 + 0.15 * std::sin(2 * std::numbers::pi * 4 * x / w)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
    cairo_fill(cr);
}

// A border one fiftieth of the shorter side thick, inside the picture.
void drawFrame(cairo_t* cr, int w, int h, const double rgba[4], bool round)
{
    const double line = std::max(2.0, std::min(w, h) / 50.0);
    cairo_save(cr);
    cairo_translate(cr, line / 2, line / 2);
    if (round)
        roundedRect(cr, w - line, h - line, std::min(w, h) / 10.0);
    else
        cairo_rectangle(cr, 0, 0, w - line, h - line);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

bool draw(const std::string& path, int w, int h, const double rgba[4], Shape shape, const std::string& label,
          bool palette)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const bool captioned = !shape.glyph && !shape.frame && !shape.wave && !shape.chevron;
    if (shape.chevron) {
        drawChevron(cr, w, h, rgba, label == "up");
    } else if (shape.wave) {
        drawWave(cr, w, h, rgba);
    } else if (shape.frame) {
        drawFrame(cr, w, h, rgba, shape.round);
    } else if (shape.glyph) {
        drawGlyph(cr, w, h, rgba, label);
    } else {
        cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
        if (shape.round)
            roundedRect(cr, w, h, std::min(w, h) / 5.0);
        else
            cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    }

    if (captioned && !label.empty()) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        const double size = std::max(8.0, std::min(h * 0.28, w * 0.9 / std::max<size_t>(1, label.size() / 2 + 1)));
        std::string desc = "WenQuanYi Micro Hei " + std::to_string(static_cast<int>(size)) + "px";
        PangoFontDescription* font = pango_font_description_from_string(desc.c_str());
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, label.c_str(), -1);
        pango_layout_set_width(layout, w * PANGO_SCALE);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        int tw = 0, th = 0;
        pango_layout_get_pixel_size(layout, &tw, &th);
        const double lum = 0.3 * rgba[0] + 0.59 * rgba[1] + 0.11 * rgba[2];
        const double ink = lum > 0.6 ? 0.15 : 1.0;
        cairo_set_source_rgba(cr, ink, ink, ink, 1);
        cairo_move_to(cr, 0, (h - th) / 2.0);
        pango_cairo_show_layout(cr, layout);
        pango_font_description_free(font);
        g_object_unref(layout);
    }
    cairo_destroy(cr);
    const bool ok = palette ? writePalettePng(surface, path)
                            : cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool palette = argc == 4 && std::string(argv[1]) == "--palette";
    if (argc != 3 && !palette) {
        std::cerr << "usage: velmora-picturegen [--palette] LIST OUTPUT_DIR\n";
        return 2;
    }
    const char* const listPath = argv[argc - 2];
    std::ifstream in(listPath);
    if (!in) {
        std::cerr << "cannot read " << listPath << "\n";
        return 1;
    }
    const std::string out = argv[argc - 1];
    std::string line;
    int written = 0, lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string name, size, color;
        words >> name >> size >> color;
        int w = 0, h = 0;
        double rgba[4];
        if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || !parseColor(color, rgba)) {
            std::cerr << listPath << ":" << lineNo << ": cannot read this line\n";
            return 1;
        }
        std::string rest, word;
        Shape shape;
        while (words >> word) {
            if (rest.empty() && word == "round" && !shape.round) {
                shape.round = true;
                continue;
            }
            if (rest.empty() && word == "glyph" && !shape.glyph && !shape.frame) {
                shape.glyph = true;
                continue;
            }
            if (rest.empty() && word == "frame" && !shape.glyph && !shape.frame) {
                shape.frame = true;
                continue;
            }
            if (rest.empty() && word == "wave" && !shape.glyph && !shape.frame && !shape.wave) {
                shape.wave = true;
                continue;
            }
            if (rest.empty() && word == "chevron" && !shape.glyph && !shape.frame && !shape.wave) {
                shape.chevron = true;
                continue;
            }
            rest += (rest.empty() ? "" : " ") + word;
        }
        if (shape.chevron && rest != "down" && rest != "up") {
            std::cerr << listPath << ":" << lineNo << ": a chevron points \"down\" or \"up\"\n";
            return 1;
        }
        if (!draw(out + "/" + name, w, h, rgba, shape, rest, palette)) {
            std::cerr << "cannot write " << name << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "picturegen: " << written << " pictures\n";
    return 0;
}
