// shotprobe: reads a screenshot, as a person looks at the screen, where no probe can ask the
// display server about windows (a Wayland compositor tells no client where another's window
// is). The drawing area is found by what it shows: after a run has begun it holds only pure
// white and pure red, and the form around it neither. Screenshots are binary PPM files (P6,
// 8 bits a channel), as ImageMagick's `convert SHOT.png ppm:FILE` writes them; colours are six
// hex digits, "ff0000" for pure red.
//
//   shotprobe area PPM W H SCALE      -> "X Y": the top-left screen pixel of the one rectangle
//                                        of W x SCALE by H x SCALE screen pixels that holds
//                                        only white and red, framed by other colours
//   shotprobe runs PPM X Y W H SCALE  -> "ROW X0 X1 COLOUR" per run of non-white picture
//                                        pixels, each picture pixel a SCALE x SCALE block of
//                                        screen pixels from X,Y; a block of more than one
//                                        colour is "mixed"
//   shotprobe blends PPM              -> how many pixels blend red with white (red 255, green
//                                        and blue equal and strictly between 0 and 255), as an
//                                        enlarged picture blurred by filtering shows
//
// Exit status: 0 on success, 1 when no such rectangle or more than one is found, 2 on bad usage
// or a file this tool cannot read.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned long kWhite = 0xffffff;
constexpr unsigned long kRed = 0xff0000;
// Not a colour: a block of more than one.
constexpr unsigned long kMixed = 0x1000000;

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: shotprobe area PPM W H SCALE | runs PPM X Y W H SCALE | blends PPM\n");
  std::exit(2);
}

long number(const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0) usage();
  return value;
}

struct Screen {
  long width = 0, height = 0;
  std::vector<unsigned long> pixels;  // 0xRRGGBB, row by row

  unsigned long at(long x, long y) const { return pixels[size_t(y * width + x)]; }
  bool inside(long x, long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The header's next number, past white space and comments.
long headerNumber(const std::string& data, size_t& at) {
  while (at < data.size() &&
         (std::isspace(static_cast<unsigned char>(data[at])) || data[at] == '#')) {
    if (data[at] == '#') {
      while (at < data.size() && data[at] != '\n') ++at;
    } else {
      ++at;
    }
  }
  size_t start = at;
  while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at]))) ++at;
  if (at == start) return -1;
  return std::stol(data.substr(start, at - start));
}

Screen readPpm(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Screen screen;
  size_t at = 2;
  if (data.compare(0, 2, "P6") != 0) usage();
  screen.width = headerNumber(data, at);
  screen.height = headerNumber(data, at);
  long maximum = headerNumber(data, at);
  ++at;  // The one white space character before the pixels.
  if (screen.width <= 0 || screen.height <= 0 || maximum != 255 ||
      data.size() - at < size_t(screen.width * screen.height * 3)) {
    std::fprintf(stderr, "shotprobe: %s is not an 8-bit binary PPM file\n", path);
    std::exit(2);
  }
  screen.pixels.resize(size_t(screen.width * screen.height));
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data() + at);
  for (size_t i = 0; i < screen.pixels.size(); ++i) {
    screen.pixels[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  }
  return screen;
}

bool plain(unsigned long colour) { return colour == kWhite || colour == kRed; }

// A screen row holds no white or red pixel from x0 to x1, or lies off the screen.
bool noPlainPixel(const Screen& screen, long y, long x0, long x1) {
  if (y < 0 || y >= screen.height) return true;
  for (long x = x0; x <= x1; ++x) {
    if (screen.inside(x, y) && plain(screen.at(x, y))) return false;
  }
  return true;
}

// Each row's runs of white and red pixels exactly `width` long, by where they start; a
// rectangle of such runs, `height` rows of them starting at one column with rows of neither
// colour above and below, is the drawing area.
int areaCommand(int argc, char** argv) {
  if (argc != 6) usage();
  Screen screen = readPpm(argv[2]);
  const long scale = number(argv[5]);
  const long width = number(argv[3]) * scale, height = number(argv[4]) * scale;
  if (width == 0 || height == 0) usage();
  std::vector<std::vector<long>> rowsStartingAt(size_t(screen.width));
  for (long y = 0; y < screen.height; ++y) {
    for (long x = 0; x < screen.width;) {
      long end = x;
      while (end < screen.width && plain(screen.at(end, y))) ++end;
      if (end - x == width) rowsStartingAt[size_t(x)].push_back(y);
      x = end == x ? x + 1 : end;
    }
  }
  std::vector<std::pair<long, long>> found;
  for (long x = 0; x < screen.width; ++x) {
    const std::vector<long>& rows = rowsStartingAt[size_t(x)];
    for (size_t first = 0; first < rows.size();) {
      size_t last = first;
      while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
      const long top = rows[first], bottom = rows[last];
      if (bottom - top + 1 == height && noPlainPixel(screen, top - 1, x - 1, x + width) &&
          noPlainPixel(screen, bottom + 1, x - 1, x + width)) {
        found.emplace_back(x, top);
      }
      first = last + 1;
    }
  }
  if (found.size() != 1) {
    std::fprintf(stderr, "shotprobe: %zu rectangles of white and red %ldx%ld\n", found.size(),
                 width, height);
    return 1;
  }
  std::printf("%ld %ld\n", found[0].first, found[0].second);
  return 0;
}

int runsCommand(int argc, char** argv) {
  if (argc != 8) usage();
  Screen screen = readPpm(argv[2]);
  const long left = number(argv[3]), top = number(argv[4]);
  const long width = number(argv[5]), height = number(argv[6]), scale = number(argv[7]);
  if (scale == 0 || !screen.inside(left + width * scale - 1, top + height * scale - 1)) usage();
  // The colour of the picture pixel at column x of picture row y.
  auto block = [&](long x, long y) {
    const unsigned long colour = screen.at(left + x * scale, top + y * scale);
    for (long dy = 0; dy < scale; ++dy) {
      for (long dx = 0; dx < scale; ++dx) {
        if (screen.at(left + x * scale + dx, top + y * scale + dy) != colour) return kMixed;
      }
    }
    return colour;
  };
  for (long y = 0; y < height; ++y) {
    std::vector<unsigned long> row(static_cast<size_t>(width));
    for (long x = 0; x < width; ++x) row[size_t(x)] = block(x, y);
    for (long x = 0; x < width;) {
      long end = x;
      while (end + 1 < width && row[size_t(end + 1)] == row[size_t(x)]) ++end;
      if (row[size_t(x)] == kMixed) {
        std::printf("%ld %ld %ld mixed\n", y, x, end);
      } else if (row[size_t(x)] != kWhite) {
        std::printf("%ld %ld %ld %06lx\n", y, x, end, row[size_t(x)]);
      }
      x = end + 1;
    }
  }
  return 0;
}

int blendsCommand(int argc, char** argv) {
  if (argc != 3) usage();
  Screen screen = readPpm(argv[2]);
  long blends = 0;
  for (unsigned long colour : screen.pixels) {
    const unsigned long red = colour >> 16, green = colour >> 8 & 0xff, blue = colour & 0xff;
    if (red == 0xff && green == blue && green > 0 && green < 0xff) ++blends;
  }
  std::printf("%ld\n", blends);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage();
  const std::string command = argv[1];
  if (command == "area") return areaCommand(argc, argv);
  if (command == "runs") return runsCommand(argc, argv);
  if (command == "blends") return blendsCommand(argc, argv);
  usage();
}
