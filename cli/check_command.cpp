/*
 * Answers --check from the choice of mode to the exit status. checkCommand takes the folder path
 * when THEIRS is a folder and the single-pair path otherwise; both reach checkPair, which hands
 * checkOutput a callback that fills the data file on whatever surface it is given. The report that
 * comes back becomes text or JSON and one of three statuses. Results go to standard output through
 * print, refusals and troubles to `say`. A caller of checkPair has to look at `opened` before it
 * uses the verdict.
 */
#include "cli/check_command.h"

#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/check_files.h"
#include "cli/check_json.h"
#include "cli/check_output.h"
#include "cli/picture_file.h"
#include "fill/read/shown_name.h"
#include "fill/scan/scan_fill.h"
#include "fill/shown_text.h"
#include "platform/console.h"
#include "platform/png_encoder.h"

namespace Scanfill {
namespace {

using System::Drawing::Bitmap;

// Exit statuses, as cmp and diff have them.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// The extensions of a submission's files: a trace, a picture.
constexpr std::string_view kTraceExtension = ".calls";
constexpr std::string_view kPictureExtension = ".png";
constexpr std::string_view kCaseExtension = ".txt";

// Cuts at the last slash of either kind on every system, so `in/a\b.png` gives `b.png`; a name
// without one comes back whole.
std::string baseName(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The width is widened before the multiplication, so the product is not computed in int: 70000 by
// 70000 is 4.9 billion, more than a 32-bit int holds. A picture whose pixel count disagrees with
// its size counts as not decoded.
bool decodePixels(std::string_view png, std::vector<std::uint32_t>& pixels) {
  int width = 0, height = 0;
  return System::Drawing::DecodePng(png, pixels, width, height) &&
         pixels.size() == static_cast<std::size_t>(width) * height;
}

// One pair compared: their output and the fill of a data file.
struct Checked {
  CheckReport report;
  bool opened = true;  // Whether the data file could be opened.
  Bitmap diff;         // The picture of the pixels that differ, where one was asked and made.
};

// The callback may be run more than once, as explaining a difference takes a second fill. `opened`
// keeps the outcome of the last run and stays true if there was none. The callback refers to
// locals of this function, so it must not be kept beyond the call.
Checked checkPair(std::string_view theirs, const std::string& file, const Diagnostics& say,
                  bool wantDiff) {
  Checked checked;
  bool first = true;
  // What reading the data file has to say is said once, at the first run.
  const ExpectedRun run = [&](Surface& surface, const Sleep& sleep) {
    // A new list for each run, so that no run starts with the edges of the one before.
    std::vector<hrana> hrany;
    checked.opened = scanFill(surface, Pen(Color::Red), hrany, sleep, first ? say : Diagnostics(),
                              {}, file.c_str());
    first = false;
  };
  checked.report = checkOutput(run, theirs, decodePixels, wantDiff ? &checked.diff : nullptr);
  return checked;
}

// The switch has no default, which lets a compiler warn when a verdict is added and not handled;
// the return after it catches a value outside the enumeration.
int statusOf(const CheckReport& report) {
  switch (report.verdict) {
    case CheckReport::Verdict::kSame:
      return kSame;
    case CheckReport::Verdict::kDifferent:
      return kDifferent;
    case CheckReport::Verdict::kUnread:
      return kTrouble;
  }
  return kTrouble;
}

// The flush counts as part of the write, because buffered output to a full disk may fail only
// there. Callers turn false into status 2, whatever the comparison found.
bool print(const std::string& text, const Diagnostics& say) {
  if (System::Console::Write(text) && System::Console::Flush()) return true;
  say("cannot write to standard output");
  return false;
}

// --diff OUT.png is made beside OUT before the run, so that a picture that cannot be written is
// refused at once, and takes OUT's place only once whole (cli/picture_file.h).
int onePair(const Options& options, const Diagnostics& say) {
  const CheckOptions& check = options.check;
  const std::string name = baseName(check.theirs);
  if (isFolder(options.file)) {
    say(shownName(options.file) + " is a folder: a folder of cases is compared with a folder " +
        "of submissions, and " + shownName(check.theirs) + " is none");
    return kTrouble;
  }
  std::unique_ptr<PictureFile> diff;
  std::string problem;
  if (!check.diff.empty()) {
    // Checked before anything is created: a picture that took the place of THEIRS or FILE would
    // destroy what is being compared.
    for (const std::string& input : {check.theirs, options.file}) {
      if (sameFile(check.diff, input)) {
        say("cannot write the picture of what differs to " + shownName(check.diff) + ": it is " +
            shownName(input) + " itself, which is compared");
        return kTrouble;
      }
    }
    diff = PictureFile::Create(check.diff, problem);
    if (!diff) {
      say("cannot write " + shownName(check.diff) + ": " + problem);
      return kTrouble;
    }
  }
  std::string theirs;
  if (!readWholeFile(check.theirs, theirs, problem)) {
    say("cannot read " + shownName(check.theirs) + ": " + problem);
    // An autograder still gets its results, with one failed test. Whether that print succeeds
    // changes nothing, as the status is 2 either way.
    if (check.json) {
      print(resultsJson({{name, false, "cannot read " + name + ": " + problem + "\n"}}), say);
    }
    return kTrouble;
  }
  Checked checked = checkPair(theirs, options.file, say, diff != nullptr);
  // Comes before the verdict is used: without the data file there was no fill to compare with.
  if (!checked.opened) return kTrouble;
  const int status = statusOf(checked.report);
  if (checked.report.verdict == CheckReport::Verdict::kUnread) {
    say("cannot compare " + shownName(check.theirs) + ": " + checked.report.brief);
  }
  const bool unread = checked.report.verdict == CheckReport::Verdict::kUnread;
  const std::string text = comparedText(name, checked.report);
  // In text mode an unread THEIRS prints nothing here, since `say` has already told why; in JSON
  // it is still written, as a failed test.
  const bool printed = check.json ? print(resultsJson({{name, status == kSame, text}}), say)
                                  : (unread || print(text, say));
  if (!printed) return kTrouble;
  if (diff) {
    // A width of 0 means the bitmap is still the default one and no picture was made. That does
    // not spoil the comparison, so its own status is returned and Replace is not called.
    if (checked.diff.Width() == 0) {
      say("no picture written to " + shownName(check.diff) +
          ": their output is not compared pixel for pixel");
      return status;
    }
    const std::string png = System::Drawing::EncodePng(checked.diff);
    // An empty encoding skips Replace, which would otherwise fill in `problem`, so the reason is
    // set here. The comparison is already printed by now; a failure from here on changes only the
    // status, to 2.
    if (png.empty()) problem = "the picture could not be encoded as PNG";
    if (png.empty() || !diff->Replace(png, problem)) {
      say("cannot write " + shownName(check.diff) + ": " + problem);
      return kTrouble;
    }
  }
  return status;
}

// Each NAME.txt of the cases' folder against NAME.calls and NAME.png of the submissions'.
int folders(const Options& options, const Diagnostics& say) {
  const CheckOptions& check = options.check;
  if (!check.diff.empty()) {
    say("--diff writes the picture of one pair, not of a folder");
    return kTrouble;
  }
  const std::string& casesFolder = options.file;
  std::vector<std::string> caseFiles, submitted;
  std::string problem;
  if (!isFolder(casesFolder)) {
    say("with a folder of submissions, FILE is the folder of cases, and " + shownName(casesFolder) +
        " is none");
    return kTrouble;
  }
  if (!filesIn(casesFolder, caseFiles, problem)) {
    say("cannot read the folder " + shownName(casesFolder) + ": " + problem);
    return kTrouble;
  }
  if (!filesIn(check.theirs, submitted, problem)) {
    say("cannot read the folder " + shownName(check.theirs) + ": " + problem);
    return kTrouble;
  }
  // Submissions are looked up by exact name, byte for byte: for `tri.txt` only `tri.calls` and
  // `tri.png` count, not `Tri.png`. Files that match no case are passed over in silence.
  const std::set<std::string> theirFiles(submitted.begin(), submitted.end());
  std::vector<GradedCase> graded;
  std::string text;
  int status = kSame;
  for (const std::string& caseFile : caseFiles) {
    // The second test skips a file called just `.txt`, whose stem would be empty; `a.txt` has 5
    // characters, 4 of them the extension, and leaves `a`.
    if (!caseFile.ends_with(kCaseExtension) || caseFile.size() == kCaseExtension.size()) continue;
    const std::string stem = caseFile.substr(0, caseFile.size() - kCaseExtension.size());
    bool any = false;
    // Trace and picture are graded apart, so a case handed in as both adds two entries, and one
    // may pass while the other fails.
    for (const std::string_view extension : {kTraceExtension, kPictureExtension}) {
      const std::string name = stem + std::string(extension);
      if (theirFiles.count(name) == 0) continue;
      any = true;
      std::string theirs;
      std::string output;
      bool passed = false;
      // One unreadable submission is a failed entry and the loop goes on, unlike in onePair, where
      // it ends the command with status 2.
      if (!readWholeFile(inFolder(check.theirs, name), theirs, problem)) {
        output = "cannot read it: " + problem + "\n";
      } else {
        const Checked checked = checkPair(theirs, inFolder(casesFolder, caseFile), say, false);
        // A case that cannot be opened is trouble with the cases, not with a submission. It ends
        // the command before anything is printed, since the text is held back until the loop is
        // over.
        if (!checked.opened) return kTrouble;
        // A submission that is neither a trace nor a PNG fails here like a different one, so it
        // leads to status 1, not 2.
        passed = checked.report.verdict == CheckReport::Verdict::kSame;
        output = comparedText("it", checked.report);
      }
      if (!passed) status = kDifferent;
      // The listing takes only the first line of the output, up to its line feed; the whole of it
      // is kept for the JSON.
      text += escapeForDisplay(name) + ": " + output.substr(0, output.find('\n')) + "\n";
      graded.push_back({name, passed, output});
    }
    // A case with nothing handed in counts as one failed entry under its trace's name, so that it
    // lowers the score instead of vanishing from it.
    if (!any) {
      const std::string output = "missing: neither " + stem + std::string(kTraceExtension) +
                                 " nor " + stem + std::string(kPictureExtension) +
                                 " was handed in\n";
      status = kDifferent;
      text += escapeForDisplay(stem) + ": " + output;
      graded.push_back({stem + std::string(kTraceExtension), false, output});
    }
  }
  std::size_t same = 0;
  // Counts entries, not case files: three cases, one of them handed in as trace and picture, make
  // 4. With no cases at all the line reads `0 of 0 cases are` and the status stays 0.
  for (const GradedCase& one : graded) same += one.passed ? 1 : 0;
  text += "In all, " + std::to_string(same) + " of " + std::to_string(graded.size()) +
          (graded.size() == 1 ? " case is" : " cases are") + " the same.\n";
  if (!print(check.json ? resultsJson(graded) : text, say)) return kTrouble;
  return status;
}

}  // namespace

int checkCommand(const Options& options, const Diagnostics& say) {
  return isFolder(options.check.theirs) ? folders(options, say) : onePair(options, say);
}

}  // namespace Scanfill

namespace Scanfill {

// The address is made a std::string because two literals cannot be added with `+`; the
// neighbouring literals are joined before that. The defaults in brackets are plain text and have
// to be kept in step by hand.
std::string checkHelp() {
  return "  --check THEIRS [FILE]  compare THEIRS, a trace as --trace prints it (LF or\n"
         "                          CR LF line ends) or a PNG, with the trace or the\n"
         "                          picture of one fill of FILE; say 'same', or the\n"
         "                          first difference and the rule at play there. THEIRS\n"
         "                          a folder: each NAME.calls and NAME.png in it against\n"
         "                          the case NAME.txt of the folder FILE, a line each\n"
         "  --diff OUT.png        with --check, also write the fill's picture with the\n"
         "                          pixels theirs lacks in blue and those it has over in\n"
         "                          black, whole or not at all\n"
         "  --json                with --check, write the result as results.json for an\n"
         "                          autograder: a test per case, its score and output\n"
         "  --hunt COMMAND [ARG]...  run COMMAND, no shell, in a new temporary folder\n"
         "                          holding a data.txt, and compare its standard output\n"
         "                          with the fill's trace: the cases that teach, then\n"
         "                          polygons made from a seed; shrink the first that\n"
         "                          differs, print it and a link to the page with it\n"
         "  --seed N, --cases N (1000), --seconds S (60), --timeout S (10)\n"
         "                        before --hunt: the seed, how many polygons to make, for\n"
         "                          how long in all, and each run for how long at most\n"
         "  --page URL            before --hunt: where the page is served, for the link\n"
         "                          (" +
         std::string(kPageAddress) +
         " unless given)\n"
         "\n"
         "--check's exit status is that of cmp: 0 the same, 1 different, 2 trouble\n"
         "(THEIRS or FILE unreadable, THEIRS neither a trace nor a PNG). --hunt's: 0 if\n"
         "no case differed, 1 if one did (or crashed, hung or printed nothing), 2 on\n"
         "trouble (COMMAND cannot be run).\n";
}

}  // namespace Scanfill
