#include "run_report.h"

#include <algorithm>

namespace tv {
namespace {

// A count as Spanish writes it: 12.345.
std::string Thousands(std::uint64_t count) {
  std::string digits = std::to_string(count);
  for (auto at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
  return digits;
}

}  // namespace

RunReport::Kind& RunReport::KindOf(run::Finding finding, std::string_view table) {
  const auto found = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
    return k.finding == finding && k.table == table;
  });
  if (found != kinds_.end()) return *found;
  return kinds_.emplace_back(Kind{finding, std::string(table)});
}

void RunReport::Keep(Kind& kind, std::string line) {
  kind.lastLine = lines_.size();
  lines_.push_back(std::move(line));
  lineKind_.push_back(static_cast<std::size_t>(&kind - kinds_.data()));
}

std::uint64_t RunReport::Count(run::Finding finding) const {
  std::uint64_t count = 0;
  for (const Kind& kind : kinds_) {
    if (kind.finding == finding) count += kind.count;
  }
  return count;
}

std::string RunReport::Text() const {
  std::string text;
  for (const std::string& line : summary_) text += line + "\n";
  if (!summary_.empty() && !lines_.empty()) text += "\n";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i] + "\n";
    const Kind& kind = kinds_[lineKind_[i]];
    if (kind.lastLine == i && kind.count > kLinesPerKind) {
      text +=
          run::MessageText(run::Message::MoreOfTheKind, {Thousands(kind.count - kLinesPerKind)}) +
          "\n";
    }
  }
  return text;
}

std::string RunReport::CountText(std::uint64_t count) { return Thousands(count); }

}  // namespace tv
