#include "platform/runtime.h"

#include "fill/load_edges.h"
#include "platform/web/page.h"

namespace System {

// The page's own controls, outside the form: the file chooser and the drop target put the file
// a person chooses in place of the data file, which the next press then reads.
struct Runtime::Native {};

Runtime::Runtime(int& /*argc*/, char** /*argv*/) : native_(std::make_unique<Native>()) {
  scanfill_page_open(Scanfill::kDataFileName);
}

Runtime::~Runtime() = default;

}  // namespace System
