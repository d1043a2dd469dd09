#pragma once

// The page's side of the web port: the functions of platform/web/page.js, and of the site's own
// scripts (site/*.js), that the port's C++ files call. Elements are known to C++ by a handle, a
// positive number.

#include <cstddef>
#include <cstdint>

extern "C" {

// Makes an element off the page and returns its handle. `kind` is one of the kinds below.
int scanfill_element_new(int kind);
void scanfill_element_delete(int element);
void scanfill_element_place(int element, int x, int y);
void scanfill_element_resize(int element, int width, int height);
// A form's caption, a button's text or a label's line.
void scanfill_element_text(int element, const char* text);
void scanfill_element_tab_stop(int element, int stop);
// Makes `child` the last child of `parent`'s client area.
void scanfill_element_adopt(int parent, int child);
// Moves an element after its siblings, which puts it last in the order Tab follows.
void scanfill_element_to_end(int element);
// Shows the form on the page, in the place the page keeps for it.
void scanfill_form_show(int form);
// Paints the part x, y, width x height of a canvas from `width` x `height` pixels, row by row,
// each the bytes red, green, blue and alpha, as a canvas keeps them.
void scanfill_canvas_paint(int canvas, const std::uint8_t* pixels, int x, int y, int width,
                           int height);
// Fills the part x, y, width x height of a canvas with one colour, 0xRRGGBB.
void scanfill_canvas_fill(int canvas, int x, int y, int width, int height, std::uint32_t rgb);
// The page's colour behind the form, 0xRRGGBB, which the port chose for it.
void scanfill_form_colour(int form, int rgb);

// The handle of the next element clicked, oldest first. Waits until there is one (the browser
// goes on meanwhile), then takes it.
int scanfill_input_wait();

// Keeps the page alive: gives the browser its turn, and returns once it has had it.
void scanfill_keep_alive();
// Gives the browser its turn until the time `deadline` on the page's clock (performance.now(),
// the clock std::chrono::steady_clock reads here), and returns as soon after it as the browser
// allows, never before.
void scanfill_sleep_until(double deadline);

// What a fill run tells whoever follows it (fill/scan/run_follower.h), handed on to the page.
// Rows and line numbers go as doubles, which hold every one exactly; an edge is its index in hrany,
// -1 for a record that has none. Arrays are the program's own (RowReport), good during the call;
// a row's words are null unless the page wanted them.
// A run begins.
void scanfill_run_started();
// Whether the page wants the next row said in words (its follower's wantsWords).
int scanfill_run_wants_words();
void scanfill_run_record(double line, double onLine, double x1, double y1, double x2, double y2,
                         int edge, int upperEndpointFirst);
void scanfill_run_edge(int edge, double x1, double y1, double x2, double y2, double k,
                       double firstRow, double lastRow, double cutFirst, double cutLast);
// Returns 1 where the page holds the run before the row's spans (scanfill_run_hold), 0 else.
int scanfill_run_row(double y, const void* values, std::size_t valueCount, const std::size_t* edges,
                     std::size_t edgeCount, const void* spans, std::size_t spanCount, int dropped,
                     const std::size_t* cut, std::size_t cutCount, double lastRow,
                     const char* words);
// Holds the run until the page lets it go, the browser having its turn meanwhile (as in a
// sleep), the row's report still good: the page asks a student for the row's spans first.
void scanfill_run_hold();
void scanfill_run_span(int y, int x1, int x2);
void scanfill_run_outline_line(int edge, int x1, int y1, int x2, int y2);
void scanfill_run_outline(std::size_t lines);

// Writes a line where the page shows standard error, and to the browser's console.
void scanfill_write_error_line(const char* line);
// Marks whether work holds the program: while it does, the drawing area is busy, and standard
// error's log keeps the lines of this work alone.
void scanfill_page_busy(int busy);
// Starts the page's own controls around the form (the editor of the data file, the file chooser,
// the drop target, the link), which put the data file's bytes in place, and puts the first bytes
// in place.
void scanfill_page_open();
}

namespace System::Windows::Forms {

// A bitmap's pixel, 0xFFRRGGBB, as scanfill_canvas_paint takes one: its bytes in memory red,
// green, blue and alpha.
inline std::uint32_t canvasPixel(std::uint32_t p) {
  return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
}

enum ElementKind { kFormElement = 1, kButtonElement, kCanvasElement, kLabelElement };

}  // namespace System::Windows::Forms
