#include "xml_document.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace tv {
namespace {

using test::Ansi;
using test::Utf16;


// `count` copies of `piece`.
std::string Repeated(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// ` name0="value" name1="value" ...`, `count` attributes.
std::string Attributes(std::string_view name, std::string_view value, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += ' ';
    out += name;
    out += std::to_string(i) + "=\"";
    out += value;
    out += '"';
  }
  return out;
}

// `count` declarations of attributes of `element` with a default value, for
// an internal subset.
std::string Defaults(std::string_view element, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "<!ATTLIST ";
    out += element;
    out += " d" + std::to_string(i) + " CDATA \"1\">";
  }
  return out;
}

// A file at a limit of load, or past it.
struct LimitCase {
  const char* name;
  std::string content;
  bool loads;
  XmlDocument::Scope scope = XmlDocument::Scope::Whole;
};

class XmlDocumentTest : public ::testing::Test {
 protected:
  // Loads `content` written to a file; returns load's result.
  bool Load(std::string_view content, XmlDocument::Scope scope = XmlDocument::Scope::Whole) {
    test::WriteFile(dir_ / "doc.xml", content);
    return doc_.load(dir_ / "doc.xml", scope);
  }
  // Loads each case's content: it loads or not as the case says, and when it
  // loads its root's "nombre" is "x".
  void ExpectLimits(const std::vector<LimitCase>& cases) {
    for (const LimitCase& c : cases) {
      EXPECT_EQ(Load(c.content, c.scope), c.loads) << c.name;
      if (c.loads && doc_.documentElement()) {
        EXPECT_EQ(AttributeText(*doc_.documentElement(), "nombre"), "x") << c.name;
      }
    }
  }
  std::string Saved() {
    doc_.save(dir_ / "out.xml");
    return test::ReadFile(dir_ / "out.xml");
  }
  // Replaces the root as the solution export does.
  void ReplaceRoot() {
    doc_.removeChild(*doc_.documentElement());
    XmlNode root = doc_.createElement("centro");
    root.setAttribute("nombre", Ansi("Peña"));
    root.setAttribute("n", 42);
    doc_.appendChild(root);
    XmlNode section = doc_.createNode(1, "solucion_horario", "");
    root.appendChild(section);
    section.appendChild(doc_.createElement("dsolucion"));
  }

  test::TempDir dir_;
  XmlDocument doc_;
};

constexpr std::string_view kSchool =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<centro codigo_interno=\"50001\" nombre=\"  IES Peña &amp; Cía  \">\n"
    "  <aulas><daula nombre=\"Aula 1\" codigo=\"1\"/><otro/><daula nombre=\"Aula 2\"/></aulas>\n"
    "  <aulas><daula nombre=\"Aula 3\">texto</daula></aulas>\n"
    "  <materias><dmaterias nombre=\"Matemáticas &#945;\" abrev=\"&amp;&lt;\"/></materias>\n"
    "</centro>\n";

TEST_F(XmlDocumentTest, SelectsSectionsInDocumentOrder) {
  ASSERT_TRUE(Load(kSchool));
  XmlNodeList rooms = doc_.selectNodes("/centro/aulas/daula");
  ASSERT_EQ(rooms.length(), 3);
  EXPECT_EQ(AttributeText(rooms.item(0), "nombre"), "Aula 1");
  EXPECT_EQ(AttributeText(rooms.item(1), "nombre"), "Aula 2");
  EXPECT_EQ(AttributeText(rooms.item(2), "nombre"), "Aula 3");
  EXPECT_THROW(rooms.item(3), std::out_of_range);
  EXPECT_EQ(doc_.selectNodes("/centro/grupos/dgrupo").length(), 0);
  EXPECT_EQ(doc_.selectNodes("/otro").length(), 0);
  EXPECT_EQ(doc_.selectNodes("/centro").length(), 1);
  // An absolute path from a node starts at the document.
  EXPECT_EQ(rooms.item(0).selectNodes("/centro/aulas").length(), 2);
  EXPECT_EQ(*doc_.selectSingleNode("/centro"), *doc_.documentElement());
  EXPECT_FALSE(doc_.selectSingleNode("/centro/nada"));
}

TEST_F(XmlDocumentTest, AttributeTextIsAnsiWithReferencesResolvedAndSpacesKept) {
  ASSERT_TRUE(Load(kSchool));
  XmlNode root = *doc_.documentElement();
  EXPECT_EQ(root.attributes().getNamedItem("nombre")->text(), Ansi("  IES Peña & Cía  "));
  XmlNode subject = doc_.selectNodes("/centro/materias/dmaterias").item(0);
  EXPECT_EQ(AttributeText(subject, "nombre"), Ansi("Matemáticas ?"));
  EXPECT_EQ(AttributeText(subject, "abrev"), "&<");
  EXPECT_FALSE(root.attributes().getNamedItem("version"));
  EXPECT_FALSE(root.attributes().getNamedItem("NOMBRE"));  // names match with case
  EXPECT_EQ(AttributeText(root, "version"), "");
}

TEST_F(XmlDocumentTest, DeclaredEncodingsAndInternalEntitiesAreRead) {
  ASSERT_TRUE(
      Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
           "<!DOCTYPE centro [<!ENTITY e \"Pe\xF1"
           "a\">]><centro nombre=\"&e; \xC1\"/>"));
  EXPECT_EQ(AttributeText(*doc_.documentElement(), "nombre"), Ansi("Peña Á"));
  // UTF-16 without a byte order mark, told by its declaration.
  ASSERT_TRUE(Load(Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><centro nombre=\"\xF1\"/>")));
  EXPECT_EQ(AttributeText(*doc_.documentElement(), "nombre"), "\xF1");
}

TEST_F(XmlDocumentTest, AttributesAreThoseWrittenInTheElement) {
  ASSERT_TRUE(Load(
      "<!DOCTYPE centro [<!ATTLIST centro defecto CDATA \"d\"><!ENTITY e \"<daula nombre='E'/>\">]>"
      "<centro xmlns=\"urn:a\" xmlns:p=\"urn:p\" p:nombre=\"x\">"
      "<aulas>&e;<daula nombre=\"A\"/></aulas></centro>"));
  const XmlNode root = *doc_.documentElement();
  EXPECT_EQ(AttributeText(root, "xmlns"), "urn:a");
  EXPECT_EQ(AttributeText(root, "xmlns:p"), "urn:p");
  EXPECT_EQ(AttributeText(root, "p:nombre"), "x");
  EXPECT_FALSE(root.attributes().getNamedItem("defecto")) << "a default of the document type";
  // Elements inside an entity's replacement text are not read.
  const XmlNodeList rooms = doc_.selectNodes("/centro/aulas/daula");
  ASSERT_EQ(rooms.length(), 1);
  EXPECT_EQ(AttributeText(rooms.item(0), "nombre"), "A");
}

TEST_F(XmlDocumentTest, BadFilesLeaveAnEmptyDocumentWithoutError) {
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
      "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i "
      "\"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>"
      "<centro nombre=\"&i;\"><aulas><daula/></aulas></centro>";
  std::string deep = "<centro>";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const std::string cases[] = {
      "",
      "hola",
      "\xEF\xBB\xBF",
      "\xFF\xFE",
      "<centro><aulas><daula/></aulas>",  // not closed
      "<centro a=\"\xC3\"/>",             // invalid UTF-8
      std::string("<centro>\0</centro>", 18),
      laughs,
      deep,
      "<centro nombre=\"" + std::string(50 * 1024 * 1024, 'x') +
          "\"><aulas><daula/></aulas></centro>",
  };
  for (const auto& content : cases) {
    ASSERT_TRUE(Load(kSchool));
    EXPECT_FALSE(Load(content)) << content.substr(0, 40);
    EXPECT_FALSE(doc_.documentElement());
    EXPECT_EQ(doc_.selectNodes("/centro/aulas/daula").length(), 0);
  }
  EXPECT_FALSE(doc_.load(dir_ / "missing.xml"));
  EXPECT_FALSE(doc_.load(dir_.path()));
}

// libxml2 compares each attribute of an element with every other; far more
// than a SIGAD element has are refused before it does (see the processor
// time of hostile files below). Markup in values, comments, instructions and
// character data is no attribute.
TEST_F(XmlDocumentTest, AnElementCarriesUpToAThousandAttributes) {
  const std::string markup = "<!-- a=\"1\" > b=2 --><?p a=1 > b=\"2\"?><centro nombre=\"x\"" +
                             Attributes("a", "=&gt;> '=' &lt;!-- b=2 --&gt;", 999) +
                             "><![CDATA[<aula a=\"1\" b=\"2\">]]><!-- <aula a=1> --><aulas" +
                             Attributes("b", "x=y>z", 1000) + "/></centro>";
  ExpectLimits({
      {"50 attributes", "<centro nombre=\"x\"" + Attributes("a", "1", 49) + "/>", true},
      {"1,000 attributes and markup about", markup, true},
      {"1,001 attributes", "<centro nombre=\"x\"" + Attributes("a", "1", 1000) + "/>", false},
      {"999 attributes and a namespace declaration",
       "<centro nombre=\"x\" xmlns:p=\"urn:p\"" + Attributes("a", "1", 998) + "/>", true},
      {"1,000 attributes and a namespace declaration",
       "<centro nombre=\"x\" xmlns:p=\"urn:p\"" + Attributes("a", "1", 999) + "/>", false},
      {"1,001 attributes on a section, read for the envelope",
       "<centro nombre=\"x\"><aulas" + Attributes("a", "1", 1001) + "/></centro>", false,
       XmlDocument::Scope::Envelope},
      {"1,000 namespace declarations in force",
       "<centro nombre=\"x\"" + Attributes("xmlns:p", "urn:p", 600) + "><aulas" +
           Attributes("xmlns:q", "urn:q", 400) + "/></centro>",
       true},
      {"1,001 namespace declarations in force",
       "<centro nombre=\"x\"" + Attributes("xmlns:p", "urn:p", 600) + "><aulas" +
           Attributes("xmlns:q", "urn:q", 401) + "/></centro>",
       false},
      {"1,001 defaults of the document type, which the element does not take",
       "<!DOCTYPE centro [" + Defaults("centro", 1001) + "]><centro nombre=\"x\"/>", true},
  });
  ASSERT_TRUE(Load(markup));
  const XmlNode section = *doc_.selectSingleNode("/centro/aulas");
  EXPECT_EQ(AttributeText(*doc_.documentElement(), "a998"), "=>> '=' <!-- b=2 -->");
  EXPECT_EQ(AttributeText(section, "b999"), "x=y>z");
  EXPECT_FALSE(section.attributes().getNamedItem("b1000"));
}

// A SIGAD file has a declaration and perhaps a comment: at document level at
// most 1,000 comments and processing instructions are kept, with at most
// 1 MB of text (a comment's, an instruction's target and data). Those inside
// the root are not kept and do not count.
TEST_F(XmlDocumentTest, DocumentLevelCommentsAndInstructionsAreKeptUpToALimit) {
  const std::string mb(1 << 20, 'c');
  ExpectLimits({
      {"1,000 before and after the root",
       Repeated("<!-- c -->", 500) + "<centro nombre=\"x\">" + Repeated("<!-- d --><?p d?>", 2000) +
           "</centro>" + Repeated("<?p d?>", 500),
       true},
      {"1,001 before and after the root",
       Repeated("<!-- c -->", 500) + "<centro nombre=\"x\"/>" + Repeated("<?p d?>", 501), false},
      {"1 MB of text", "<!--" + mb + "--><centro nombre=\"x\"/>", true},
      {"1 MB of text and a byte", "<!--" + mb.substr(3) + "--><centro nombre=\"x\"/><?pi dd?>",
       false},
  });
}

// At most 64 KB of the file is read within the document type's internal
// subset, and a few KB the parser reads ahead.
TEST_F(XmlDocumentTest, TheDocumentTypeTakesUpTo64KbOfTheFile) {
  const auto subset = [](int declarations) {
    std::string out = "<!DOCTYPE centro [";
    for (int i = 0; i < declarations; ++i)
      out += "<!ENTITY e" + std::to_string(100000 + i) + " \"valor\">\n";  // 25 bytes
    return out + "]><centro nombre=\"x\"/>";
  };
  ExpectLimits({
      {"60 KB", subset(60 * 1024 / 25), true},
      {"100 KB", subset(100 * 1024 / 25), false},
  });
}

#ifndef _WIN32  // child processes with resource limits, FIFOs and devices of POSIX
// The sanitizers reserve far more address space than the limit the hostile
// files are loaded under; in their builds the files load without it, and
// the sanitizers' own checks watch the memory they touch.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

// A gzip file holding `blanks` spaces and then `text`, compressed with the
// fixed codes of deflate: the spaces as matches of 258 bytes, 13 bits each.
std::string Gzip(std::uint64_t blanks, std::string_view text) {
  std::string out("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10);
  std::uint32_t pending = 0;
  int used = 0;
  auto put = [&](std::uint32_t bits, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      pending |= ((bits >> i) & 1U) << used;
      if (++used == 8) {
        out += static_cast<char>(pending);
        pending = 0;
        used = 0;
      }
    }
  };
  auto code = [&](std::uint32_t bits, int count) {  // a Huffman code, most significant bit first
    for (int i = count - 1; i >= 0; --i) put(bits >> i, 1);
  };
  auto literal = [&](unsigned char c) { c < 144 ? code(0x30 + c, 8) : code(0x190 + c - 144, 9); };
  put(1, 1);  // the last block
  put(1, 2);  // of fixed codes
  std::uint64_t left = blanks;
  if (left > 0) {
    literal(' ');
    --left;
  }
  for (; left >= 258; left -= 258) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // at distance 1
  }
  for (; left > 0; --left) literal(' ');
  for (const char c : text) literal(static_cast<unsigned char>(c));
  code(0, 7);  // end of block
  if (used > 0) out += static_cast<char>(pending);
  std::uint32_t table[256];
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  std::uint32_t crc = 0xFFFFFFFFU;
  auto add = [&](unsigned char c) { crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8); };
  for (std::uint64_t i = 0; i < blanks; ++i) add(' ');
  for (const char c : text) add(static_cast<unsigned char>(c));
  crc ^= 0xFFFFFFFFU;
  const auto size = static_cast<std::uint32_t>(blanks + text.size());
  for (const std::uint32_t word : {crc, size}) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(word >> (8 * i));
  }
  return out;
}

// Writes `head`, `count` copies of `piece` and `tail` to a file.
void WriteRun(const std::filesystem::path& file, std::string_view head, std::string_view piece,
              std::uint64_t count, std::string_view tail) {
  std::ofstream out(file, std::ios::binary);
  out << head;
  std::string chunk;
  for (std::uint64_t written = 0; written < count;) {
    const std::uint64_t n = std::min<std::uint64_t>(count - written, 1 << 16);
    if (chunk.size() != n * piece.size()) {
      chunk.clear();
      for (std::uint64_t i = 0; i < n; ++i) chunk += piece;
    }
    out << chunk;
    written += n;
  }
  out << tail;
  ASSERT_TRUE(out.flush());
}

// A resource of the child process that loads a file, and its limit.
struct ChildLimit {
  int resource;
  rlim_t limit;
};

// Loads `file` in a child process under `limits`. The empty text when load
// returned `loads` and, if it loaded, the root's "nombre" is "x"; otherwise
// how the child ended.
std::string LoadInChild(const std::filesystem::path& file, XmlDocument::Scope scope, bool loads,
                        const std::vector<ChildLimit>& limits) {
  const pid_t child = ::fork();
  if (child == -1) return "no child process";
  if (child == 0) {
    for (const ChildLimit& l : limits) {
      const rlimit limit{l.limit, l.limit};
      if (::setrlimit(l.resource, &limit) != 0) ::_exit(10);
    }
    try {
      XmlDocument document;
      const bool loaded = document.load(file, scope);
      if (loaded != loads) ::_exit(11);
      if (loaded && AttributeText(*document.documentElement(), "nombre") != "x") ::_exit(12);
      ::_exit(0);
    } catch (...) {
      ::_exit(13);
    }
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return "lost child process";
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0 ? "" : "exit " + std::to_string(WEXITSTATUS(status));
  return "signal " + std::to_string(WTERMSIG(status));
}

// Each hostile file is loaded in a child process limited to 256 MB of
// address space, less than some of them would take if held or expanded whole.
TEST_F(XmlDocumentTest, HostileFilesLoadWithinFixedMemory) {
  constexpr std::uint64_t kRun = 300 << 20;  // longer than the limit itself
  const std::string entity =
      "<!DOCTYPE centro [<!ENTITY e \"" + std::string(50 * 1024, 'x') + "\">]>";
  std::string empties = "<!DOCTYPE centro [<!ENTITY a0 \"\">";
  for (int level = 1; level <= 4; ++level) {
    empties += "<!ENTITY a" + std::to_string(level) + " \"";
    for (int i = 0; i < 1000; ++i) empties += "&a" + std::to_string(level - 1) + ";";
    empties += "\">";
  }
  empties += "]>";
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
    bool loads;
  };
  const Case cases[] = {
      {"an entity of 50 KB referenced 50,000 times in an attribute",
       [&](const auto& file) {
         WriteRun(file, entity + "<centro nombre=\"", "&e;", 50000, "\"/>");
       },
       false},
      {"empty entities nested four levels, 10^12 references",
       [&](const auto& file) { WriteRun(file, empties + "<centro nombre=\"", "&a4;", 1, "\"/>"); },
       false},
      {"a gzip file of 300 MB of blanks before the root",
       [&](const auto& file) { test::WriteFile(file, Gzip(kRun, "<centro nombre=\"x\"/>")); },
       false},
      {"a small gzip file of a whole document",
       [&](const auto& file) { test::WriteFile(file, Gzip(0, "<centro nombre=\"x\"/>")); }, false},
      {"300 MB of blanks before the root",
       [&](const auto& file) { WriteRun(file, "", " ", kRun, "<centro nombre=\"x\"/>"); }, false},
      {"300 MB of blanks inside the root",
       [&](const auto& file) { WriteRun(file, "<centro nombre=\"x\">", " ", kRun, "</centro>"); },
       true},
      {"300 MB of text inside the root",
       [&](const auto& file) {
         WriteRun(file, "<centro nombre=\"x\">", "Peña y ", kRun / 8, "</centro>");
       },
       true},
      {"7 million comments and processing instructions before the root (105 MB)",
       [&](const auto& file) {
         WriteRun(file, "", "<!-- c --><?p?>", 7000000, "<centro nombre=\"x\"/>");
       },
       false},
      {"7 million comments and processing instructions after the root (105 MB)",
       [&](const auto& file) {
         WriteRun(file, "<centro nombre=\"x\"/>", "<!-- c --><?p?>", 7000000, "");
       },
       false},
  };
  const std::vector<ChildLimit> limits = kLimitAddressSpace
                                             ? std::vector<ChildLimit>{{RLIMIT_AS, 256 << 20}}
                                             : std::vector<ChildLimit>{};
  for (const Case& c : cases) {
    const auto file = dir_ / "hostil.xml";
    c.write(file);
    EXPECT_EQ(LoadInChild(file, XmlDocument::Scope::Whole, c.loads, limits), "") << c.name;
    std::filesystem::remove(file);
  }
}

// Files that would cost libxml2 processor time out of all proportion to
// their size, half a minute and more each, are loaded in a child process
// limited to 10 s of it.
TEST_F(XmlDocumentTest, HostileFilesLoadWithinLittleProcessorTime) {
  constexpr int kMany = 300000;
  const std::string defaults = "<!DOCTYPE centro [" + Defaults("daula", 1000);
  std::string entities = "<!DOCTYPE centro [";
  for (int i = 0; i < 1000000; ++i) entities += "<!ENTITY e" + std::to_string(i) + " \"\">";
  const LimitCase cases[] = {
      {"300,000 attributes on the root (3.5 MB)",
       "<centro nombre=\"x\"" + Attributes("a", "1", kMany) + "/>", false},
      {"300,000 attributes on a section, read for the envelope",
       "<centro nombre=\"x\"><aulas" + Attributes("a", "1", kMany) + "/></centro>", false,
       XmlDocument::Scope::Envelope},
      {"300,000 namespace declarations on the root",
       "<centro nombre=\"x\"" + Attributes("xmlns:p", "urn:p", kMany) + "/>", false},
      {"1,000 defaults of the document type for 250,000 elements",
       defaults + "]><centro nombre=\"x\"><aulas>" + Repeated("<daula/>", 250000) +
           "</aulas></centro>",
       true},
      {"the same, with a declaration that is not well-formed after the defaults",
       defaults + "<!ATTLIST daula z CDATA \"&nada;\">]><centro nombre=\"x\"><aulas>" +
           Repeated("<daula/>", 250000) + "</aulas></centro>",
       false},
      {"a million entity declarations (20 MB)", entities + "]><centro nombre=\"x\"/>", false},
  };
  for (const LimitCase& c : cases) {
    const auto file = dir_ / "hostil.xml";
    test::WriteFile(file, c.content);
    EXPECT_EQ(LoadInChild(file, c.scope, c.loads, {{RLIMIT_CPU, 10}}), "") << c.name;
  }
}

// A FIFO or a device in the place of the SIGAD file is refused at once, even
// with a writer that has put a whole document into the FIFO and keeps it open.
TEST_F(XmlDocumentTest, SpecialFilesAreRefusedWithoutWaiting) {
  const auto fifo = dir_ / "sigad.xml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(Load(kSchool));
  EXPECT_FALSE(doc_.load(fifo)) << "a FIFO without a writer";
  EXPECT_FALSE(doc_.documentElement());

  const int writer = ::open(fifo.c_str(), O_RDWR);  // never waits, being a reader too
  ASSERT_GE(writer, 0);
  const std::string document = "<centro nombre=\"x\"/>";
  ASSERT_EQ(::write(writer, document.data(), document.size()),
            static_cast<ssize_t>(document.size()));
  ASSERT_TRUE(Load(kSchool));
  EXPECT_FALSE(doc_.load(fifo)) << "a FIFO holding a document";
  EXPECT_FALSE(doc_.documentElement());
  ::close(writer);

  ASSERT_TRUE(Load(kSchool));
  EXPECT_FALSE(doc_.load("/dev/zero"));
  EXPECT_FALSE(doc_.documentElement());
}
#endif

TEST_F(XmlDocumentTest, ExternalEntitiesAndDtdsAreNeverFetched) {
  test::WriteFile(dir_ / "secret.txt", "SECRETO");
  const std::string secret = (dir_ / "secret.txt").string();
  // Referenced from an attribute: not well-formed, nothing read.
  EXPECT_FALSE(
      Load("<!DOCTYPE c [<!ENTITY x SYSTEM \"file://" + secret + "\">]><centro a=\"&x;\"/>"));
  // Referenced from content, with a remote DTD: loads, the entity stays unread.
  ASSERT_TRUE(Load(
      "<!DOCTYPE centro SYSTEM \"http://127.0.0.1:9/centro.dtd\" [<!ENTITY x SYSTEM \"file://" +
      secret + "\">]><centro a=\"1\"><aulas><daula nombre=\"A\">&x;</daula></aulas></centro>"));
  EXPECT_EQ(AttributeText(doc_.selectNodes("/centro/aulas/daula").item(0), "nombre"), "A");
  ReplaceRoot();
  EXPECT_EQ(Saved().find("SECRETO"), std::string::npos);
}

TEST_F(XmlDocumentTest, EnvelopeKeepsTheRootAttributesOnly) {
  ASSERT_TRUE(Load(kSchool, XmlDocument::Scope::Envelope));
  EXPECT_EQ(AttributeText(*doc_.selectSingleNode("/centro"), "codigo_interno"), "50001");
  EXPECT_EQ(doc_.selectNodes("/centro/aulas/daula").length(), 0);
  // Still the whole file must be well-formed.
  EXPECT_FALSE(Load("<centro a=\"1\"><aulas></centro>", XmlDocument::Scope::Envelope));
}

TEST_F(XmlDocumentTest, SaveKeepsDeclarationAndTopLevelNodesInTheDeclaredEncoding) {
  ASSERT_TRUE(Load(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
      "<!-- cabecera -->\n<?proc uno?>\n<centro nombre=\"x\"><aulas/></centro>\n<!-- pie -->\n"));
  ReplaceRoot();
  EXPECT_EQ(Saved(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
            "<!-- cabecera -->\n<?proc uno?>\n<!-- pie -->\n"
            "<centro nombre=\"Pe\xF1"
            "a\" n=\"42\"><solucion_horario><dsolucion/></solucion_horario></centro>\n");
}

TEST_F(XmlDocumentTest, SaveWritesCharacterReferencesWhereTheEncodingLacksACharacter) {
  ASSERT_TRUE(Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><centro/>"));
  ReplaceRoot();
  XmlNode root = *doc_.documentElement();
  root.setAttribute("nombre",
                    Ansi("€ <&\"> ñ\x01"));  // replaces the earlier value, keeps its place
  const std::string saved = Saved();
  // A control character that XML forbids becomes '?': the file stays well-formed.
  EXPECT_NE(saved.find("<centro nombre=\"&#8364; &lt;&amp;&quot;&gt; \xF1?\" n=\"42\">"),
            std::string::npos)
      << saved;
  XmlDocument again;
  ASSERT_TRUE(again.load(dir_ / "out.xml"));
  EXPECT_EQ(AttributeText(*again.documentElement(), "nombre"), Ansi("€ <&\"> ñ?"));
}

TEST_F(XmlDocumentTest, SaveInUtf16AndWithoutDeclaration) {
  ASSERT_TRUE(Load("\xFF\xFE" + Utf16(R"(<?xml version="1.0" encoding="UTF-16"?><c/>)")));
  ReplaceRoot();
  const std::string utf16 = Saved();
  EXPECT_EQ(utf16.substr(0, 4), std::string("\xFF\xFE<\0", 4));
  XmlDocument again;
  ASSERT_TRUE(again.load(dir_ / "out.xml"));
  EXPECT_EQ(AttributeText(*again.documentElement(), "nombre"), Ansi("Peña"));

  ASSERT_TRUE(Load("<centro/>"));
  ReplaceRoot();
  EXPECT_EQ(Saved(),
            "<centro nombre=\"Peña\" "
            "n=\"42\"><solucion_horario><dsolucion/></solucion_horario></centro>\n");
}

// The bytes saved in each encoding, over a value long enough to cross the
// writer's buffers many times, with the characters ISO-8859-1 lacks written
// as references.
TEST_F(XmlDocumentTest, SavedBytesInEachEncodingArePinned) {
  constexpr int kRepeats = 20000;
  const auto repeated = [](std::string_view piece) {
    std::string out;
    for (int i = 0; i < kRepeats; ++i) out += piece;
    return out;
  };
  struct Case {
    std::string encoding, loaded, expected;
  };
  const std::string tail =
      "\" n=\"42\"><solucion_horario><dsolucion/></solucion_horario></centro>\n";
  const Case cases[] = {
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!-- c --><centro/>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- c -->\n<centro nombre=\"" +
           repeated("Pe\xF1"
                    "a &#8364;&#338; ") +
           tail},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><!-- c --><centro/>",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!-- c -->\n<centro nombre=\"" +
           repeated("Pe\xF1"
                    "a \x80\x8C ") +
           tail},
      {"UTF-16",
       "\xFF\xFE" + Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!-- c --><centro/>"),
       "\xFF\xFE" +
           Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!-- c -->\n<centro nombre=\"") +
           repeated(Utf16("Pe\xF1"
                          "a ") +
                    std::string("\xAC\x20\x52\x01", 4) + Utf16(" ")) +
           Utf16(tail)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(c.loaded)) << c.encoding;
    ReplaceRoot();
    doc_.documentElement()->setAttribute("nombre", repeated(Ansi("Peña €Œ ")));
    EXPECT_TRUE(Saved() == c.expected) << c.encoding;
  }
}

TEST_F(XmlDocumentTest, TreeErrorsAreReported) {
  ASSERT_TRUE(Load("<centro/>"));
  XmlNode stray = doc_.createElement("centro");
  EXPECT_THROW_MSG(doc_.appendChild(stray),
                   "Sólo se permite un elemento de nivel superior en un documento XML");
  EXPECT_THROW_MSG(doc_.removeChild(stray),
                   "El nodo que se quiere quitar no es hijo del documento");
  EXPECT_THROW(doc_.createNode(2, "x", ""), std::invalid_argument);
  EXPECT_THROW(doc_.save(dir_ / "out.xml"), std::logic_error);  // the loaded root has no text kept
}

TEST_F(XmlDocumentTest, FailedSaveNamesTheFileAndLeavesNothingBehind) {
  ASSERT_TRUE(Load("<centro/>"));
  ReplaceRoot();
  const auto target = dir_ / "no-such-folder" / "out.xml";
  EXPECT_THROW_MSG(doc_.save(target), "No se puede escribir el archivo '" + target.string() +
                                          "': No existe el archivo o el directorio");
#ifndef _WIN32  // folder permissions of POSIX
  if (::geteuid() != 0) {
    ::chmod(dir_.path().c_str(), 0555);
    EXPECT_THROW(doc_.save(dir_ / "out.xml"), Error);
    ::chmod(dir_.path().c_str(), 0755);
  }
#endif
  // An existing file is replaced whole.
  test::WriteFile(dir_ / "out.xml", "viejo");
  doc_.save(dir_ / "out.xml");
  EXPECT_EQ(test::ReadFile(dir_ / "out.xml").substr(0, 7), "<centro");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    ++files;
  EXPECT_EQ(files, 2);  // doc.xml and out.xml, no temporary file
}

}  // namespace
}  // namespace tv
