#include "uninstall/core/command_line.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ParseUninstallCommandTest, TakesQuietHelpAndOneFolderForTheCopy) {
    using Action = UninstallCommand::Action;
    struct Case {
        std::vector<std::wstring> arguments;
        Action action;
        bool quiet;
        std::wstring folder;
        std::wstring refused;
    };
    const Case cases[] = {
        {{}, Action::Remove, false, L"", L""},
        {{L"/quiet"}, Action::Remove, true, L"", L""},
        {{L"C:\\Program Files\\Vantrel", L"/quiet"}, Action::Remove, true, L"C:\\Program Files\\Vantrel", L""},
        {{L"-?"}, Action::ShowUsage, false, L"", L""},
        {{L"/all"}, Action::Refuse, false, L"", L"/all"},
        {{L"C:\\a", L"C:\\b"}, Action::Refuse, false, L"C:\\a", L"C:\\b"},
    };
    for (const Case& c : cases) {
        const UninstallCommand command = ParseUninstallCommand(c.arguments);
        const std::string label(c.refused.begin(), c.refused.end());
        EXPECT_EQ(command.action, c.action) << c.arguments.size() << label;
        EXPECT_EQ(command.quiet, c.quiet) << c.arguments.size() << label;
        EXPECT_EQ(command.handedOverFolder, c.folder) << c.arguments.size() << label;
        EXPECT_EQ(command.refused, c.refused) << c.arguments.size() << label;
    }
}

TEST(HandOverArgumentsTest, TheCopyIsToldTheFolderAndWhetherToBeQuietAndUnderstandsIt) {
    for (const bool quiet : {false, true}) {
        const UninstallCommand command = ParseUninstallCommand(HandOverArguments(L"C:\\Program Files\\Vantrel", quiet));
        EXPECT_EQ(command.action, UninstallCommand::Action::Remove);
        EXPECT_EQ(command.quiet, quiet);
        EXPECT_EQ(command.handedOverFolder, L"C:\\Program Files\\Vantrel");
    }
}

}  // namespace
}  // namespace vantrel
