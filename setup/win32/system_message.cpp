/*
 * Looks up the system's text for a code and passes it to setup::SystemPart.
 */
#include "setup/win32/system_message.h"

#include "setup/core/setup_error.h"

namespace vantrel::win32 {

std::wstring SystemPartFor(std::uint32_t code) { return setup::SystemPart(code, SystemMessageText(code)); }

}  // namespace vantrel::win32
