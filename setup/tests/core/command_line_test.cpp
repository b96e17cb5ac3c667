/*
 * Checks how single arguments are sorted into switches, how a whole argument list becomes one
 * action, and what the usage and refusal texts contain. The first two work from tables whose rows
 * pair an input with its expected outcome. ParseSetupCommand is given lists that mix good and bad
 * arguments, since what matters there is which of them wins.
 */
#include "setup/core/command_line.h"

#include <gtest/gtest.h>

#include "common/core/command_switches.h"

namespace vantrel::setup {
namespace {

TEST(SwitchOfTest, TakesSlashOrDashInAnyCaseAndTellsOtherArgumentsApart) {
    // Only whole words match: /quiet=1 is Unknown, not Quiet with a value. An empty argument has
    // no leading slash or dash, so it is NotASwitch, while a lone / is Unknown.
    const std::pair<std::wstring, CommandSwitch> cases[] = {
        {L"/quiet", CommandSwitch::Quiet},   {L"-QUIET", CommandSwitch::Quiet},  {L"/Q", CommandSwitch::Quiet},
        {L"--quiet", CommandSwitch::Quiet},  {L"/?", CommandSwitch::Help},       {L"-?", CommandSwitch::Help},
        {L"/help", CommandSwitch::Help},     {L"--help", CommandSwitch::Help},   {L"/h", CommandSwitch::Help},
        {L"/quite", CommandSwitch::Unknown}, {L"/s", CommandSwitch::Unknown},    {L"/", CommandSwitch::Unknown},
        {L"/quiet=1", CommandSwitch::Unknown}, {L"quiet", CommandSwitch::NotASwitch}, {L"", CommandSwitch::NotASwitch},
        {L"C:\\Program Files\\Vantrel", CommandSwitch::NotASwitch},
    };
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(SwitchOf(argument), expected) << std::string(argument.begin(), argument.end());
}

struct CommandCase {
    std::vector<std::wstring> arguments;
    SetupCommand::Action action;
    bool quiet;
    std::wstring refused;
};

TEST(ParseSetupCommandTest, InstallsOnlyWhenEveryArgumentIsUnderstood) {
    using Action = SetupCommand::Action;
    // One argument that is not understood outweighs everything else, help included, and the first
    // such one is reported as it was typed: /?, /x, /y gives Refuse with /x. The quiet flag is
    // still gathered from the rest, so /S followed by /quiet refuses with quiet set.
    const CommandCase cases[] = {
        {{}, Action::Install, false, L""},
        {{L"/quiet"}, Action::Install, true, L""},
        {{L"/q", L"/QUIET"}, Action::Install, true, L""},
        {{L"/?"}, Action::ShowUsage, false, L""},
        {{L"/quiet", L"/?"}, Action::ShowUsage, true, L""},
        {{L"/silent"}, Action::Refuse, false, L"/silent"},
        {{L"/S", L"/quiet"}, Action::Refuse, true, L"/S"},
        {{L"/quiet", L"D:\\elsewhere"}, Action::Refuse, true, L"D:\\elsewhere"},
        {{L"/?", L"/x", L"/y"}, Action::Refuse, false, L"/x"},
    };
    for (const CommandCase& c : cases) {
        const SetupCommand command = ParseSetupCommand(c.arguments);
        const std::string label = std::to_string(c.arguments.size()) + " arguments, first refused " +
                                  std::string(c.refused.begin(), c.refused.end());
        EXPECT_EQ(command.action, c.action) << label;
        EXPECT_EQ(command.quiet, c.quiet) << label;
        EXPECT_EQ(command.refused, c.refused) << label;
    }
}

TEST(SetupUsageTest, NamesTheQuietSwitchAndTheUnknownArgument) {
    EXPECT_NE(SetupUsage().find(L"setup.exe [/quiet]"), std::wstring::npos);
    const std::wstring refused = RefusedArgumentMessage(L"/silent", SetupUsage());
    EXPECT_TRUE(refused.starts_with(L"Unknown argument: /silent\r\n\r\nUsage: setup.exe"));
}

}  // namespace
}  // namespace vantrel::setup
