// Full-text search over the pages of a help file, as HTML Help's "Buscar"
// tab offers it: the pages whose text holds every word asked for. Letter
// case and accents do not matter ("codigo" finds "Código"), ñ stays a letter
// of its own, and a word asked for also finds the longer words it begins
// ("tabla" finds "tablas"). No user interface here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help_book.h"

namespace tv::help {

struct SearchHit {
  std::string path;   // the page ("/tablas.htm")
  std::string title;  // its <title> in UTF-8, else its path
  int matches = 0;    // how many of its words match a word asked for
};

class HelpSearch {
 public:
  // Reads the text of every page (.htm, .html) of `book` once.
  explicit HelpSearch(const HelpBook& book);

  // The pages that hold every word of `query`, most matches first, then in
  // the file's order. None for a query without words.
  std::vector<SearchHit> Find(std::string_view query) const;

 private:
  struct Page {
    std::string path;
    std::string title;
    std::vector<std::string> words;  // folded, in reading order
  };
  std::vector<Page> pages_;
};

// The words of `utf8` text, folded as the search compares them: lower case,
// without accents. Letters, digits and the characters of codes (".", "_")
// inside a word make words; anything else parts them.
std::vector<std::string> SearchWords(std::string_view utf8);

// The text a reader sees of an HTML page (UTF-8): tags, comments, scripts
// and style sheets removed, character references decoded.
std::string PageText(std::string_view html);

}  // namespace tv::help
