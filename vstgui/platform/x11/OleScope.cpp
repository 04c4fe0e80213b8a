// Linux has no OLE: the scope initialises nothing and leaves nothing to undo.
#include "vstgui/platform/OleScope.h"

namespace VSTGUI {
namespace platform {

OleScope::OleScope() : initialisedHere(false) {}

OleScope::~OleScope() = default;

}  // namespace platform
}  // namespace VSTGUI
