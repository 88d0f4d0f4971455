#include "help_search.h"

#include <gtest/gtest.h>

#include "sample_help.h"

namespace tv::help {
namespace {

TEST(HelpSearchTest, WordsAreFoldedAsTheSearchComparesThem) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"Código de ÁREA", {"codigo", "de", "area"}},
      {"Año, AÑO; niño", {"año", "año", "niño"}},
      {"ASIGNOMT.DBF y Vormelan.ini.", {"asignomt.dbf", "y", "vormelan.ini"}},
      {"  «Proceso finalizado»  ", {"proceso", "finalizado"}},
      {"", {}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SearchWords(text), words) << text;
  // What a reader sees, and nothing else.
  EXPECT_EQ(SearchWords(PageText("<html><head><title>T</title><style>p{}</style></head><body>"
                                 "<!-- nota --><p>Las &aacute;reas<br>y <b>aulas</b></p>"
                                 "<script>x()</script>")),
            (std::vector<std::string>{"las", "areas", "y", "aulas"}));
}

TEST(HelpSearchTest, FindsThePagesThatHoldEveryWord) {
  const auto book = HelpBook::Open(test::SharedSampleHelp());
  ASSERT_TRUE(book);
  const HelpSearch search(*book);
  auto paths = [&](std::string_view query) {
    std::vector<std::string> found;
    for (const SearchHit& hit : search.Find(query)) found.push_back(hit.path + " " + hit.title);
    return found;
  };
  EXPECT_EQ(paths("AREAS"), std::vector<std::string>{"/tablas.htm Tablas"});
  EXPECT_EQ(paths("aula"), std::vector<std::string>{"/tablas.htm Tablas"}) << "a word's beginning";
  EXPECT_EQ(paths("areas bienvenida"), std::vector<std::string>{}) << "every word on one page";
  EXPECT_EQ(paths("Exportacion"), std::vector<std::string>{"/sub/detalle.htm Detalle"});
  EXPECT_EQ(paths("detalle"),
            (std::vector<std::string>{"/inicio.htm Inicio", "/sub/detalle.htm Detalle",
                                      "/tablas.htm Tablas"}))
      << "in the archive's order when they match as often";
  EXPECT_EQ(paths("  ,; "), std::vector<std::string>{});
}

}  // namespace
}  // namespace tv::help
