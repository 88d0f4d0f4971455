#include "help_search.h"

#include <algorithm>
#include <regex>

#include "case_folding.h"
#include "html_entities.h"
#include "text_decoding.h"
#include "topic_link.h"

namespace tv::help {
namespace {

// A lower-case Latin-1 letter with an accent (UTF-8 C3 xx), as its plain
// letter; 0 for the others, ñ and ç among them.
char PlainLetter(unsigned char second) {
  using namespace std::literals;
  static constexpr std::string_view kPlain =  // U+00E0 to U+00FF
      "aaaaaa\0\0eeeeiiii\0\0ooooo\0\0uuuuy\0y"sv;
  const unsigned index = second - 0xA0u;
  return index < kPlain.size() ? kPlain[index] : '\0';
}

std::string TitleOf(std::string_view html) {
  static const std::regex kTitle("<title[^>]*>([\\s\\S]*?)</title>", std::regex::icase);
  std::match_results<std::string_view::const_iterator> found;
  if (!std::regex_search(html.begin(), html.end(), found, kTitle)) return {};
  std::string title = DecodeEntities(found[1].str());
  std::replace_if(
      title.begin(), title.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  const auto first = title.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return title.substr(first, title.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string PageText(std::string_view html) {
  static const std::regex kHidden(
      "<!--[\\s\\S]*?-->|<(script|style|head)\\b[\\s\\S]*?</\\1\\s*>|<[^>]*>", std::regex::icase);
  return DecodeEntities(std::regex_replace(std::string(html), kHidden, " "));
}

std::vector<std::string> SearchWords(std::string_view utf8) {
  const std::string folded = FoldUtf8Case(utf8);
  std::vector<std::string> words;
  std::string word;
  auto end_word = [&] {
    // A full stop or underscore ends a sentence more often than a code.
    while (!word.empty() && (word.back() == '.' || word.back() == '_')) word.pop_back();
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        ((byte == '.' || byte == '_') && !word.empty())) {
      word += static_cast<char>(byte);
    } else if (byte == 0xC3 && i + 1 < folded.size()) {
      const auto second = static_cast<unsigned char>(folded[++i]);
      if (const char plain = PlainLetter(second)) {
        word += plain;
      } else if (second >= 0xA0) {
        word += folded.substr(i - 1, 2);  // ñ, ç: letters of their own
      } else {
        end_word();
      }
    } else {
      end_word();
    }
  }
  end_word();
  return words;
}

HelpSearch::HelpSearch(const HelpBook& book) {
  for (const std::string& path : book.file().ObjectPaths()) {
    if (!IsPage(path)) continue;
    const std::optional<std::string> bytes = book.file().Read(path);
    if (!bytes) continue;
    const std::string html = DecodeHtml(*bytes);
    std::string title = TitleOf(html);
    pages_.push_back({path, title.empty() ? path : title, SearchWords(PageText(html))});
  }
}

std::vector<SearchHit> HelpSearch::Find(std::string_view query) const {
  const std::vector<std::string> asked = SearchWords(query);
  std::vector<SearchHit> hits;
  if (asked.empty()) return hits;
  for (const Page& page : pages_) {
    int matches = 0;
    bool every = true;
    for (const std::string& wanted : asked) {
      const auto count = std::count_if(page.words.begin(), page.words.end(),
                                       [&](const std::string& w) { return w.starts_with(wanted); });
      every = every && count > 0;
      matches += static_cast<int>(count);
    }
    if (every) hits.push_back({page.path, page.title, matches});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const SearchHit& a, const SearchHit& b) { return a.matches > b.matches; });
  return hits;
}

}  // namespace tv::help
