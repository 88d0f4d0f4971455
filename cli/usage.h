// The command line's own texts in Spanish: the labels of its usage text and
// the messages of usage errors (CLI11 writes both in English).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace tv {

// Spanish labels and help flag for the usage text of `app` and its
// subcommands; call before they are added.
void UseSpanishUsageText(CLI::App& app);
// Spanish headings for the subcommands and their help flags; call once they
// are added.
void UseSpanishGroups(CLI::App& app);

// The Spanish message of a usage error.
std::string UsageErrorMessage(const CLI::ParseError& error);

}  // namespace tv
