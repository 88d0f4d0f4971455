#include "xml_stream_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace tv {
namespace {

using test::Ansi;
using test::Utf16;


class XmlStreamWriterTest : public ::testing::Test {
 protected:
  // The file a stream writer makes from the model `content`: a new root with
  // a value to escape and to encode, a section, and `records` empty records.
  std::string Streamed(const std::string& content, int records) {
    XmlDocument model;
    test::WriteFile(dir_ / "modelo.xml", content);
    EXPECT_TRUE(model.load(dir_ / "modelo.xml", XmlDocument::Scope::Envelope));
    XmlStreamWriter out(model, dir_ / "streamed.xml");
    out.StartElement("centro", {{"nombre", kValue}, {"n", "42"}});
    out.StartElement("solucion_horario");
    for (int i = 0; i < records; ++i) {
      out.StartElement("dsolucion", {{"dia", std::to_string(i)}, {"idcurso", ""}});
      out.EndElement();
    }
    out.EndElement();
    out.EndElement();
    out.Commit();
    return test::ReadFile(dir_ / "streamed.xml");
  }
  // The file save writes from the same model with its root so replaced.
  std::string Saved(const std::string& content, int records) {
    XmlDocument document;
    test::WriteFile(dir_ / "modelo.xml", content);
    EXPECT_TRUE(document.load(dir_ / "modelo.xml", XmlDocument::Scope::Envelope));
    document.removeChild(*document.documentElement());
    XmlNode root = document.createElement("centro");
    root.setAttribute("nombre", kValue);
    root.setAttribute("n", 42);
    document.appendChild(root);
    XmlNode section = document.createNode(1, "solucion_horario", "");
    root.appendChild(section);
    for (int i = 0; i < records; ++i) {
      XmlNode record = document.createElement("dsolucion");
      record.setAttribute("dia", i);
      record.setAttribute("idcurso", "");
      section.appendChild(record);
    }
    document.save(dir_ / "saved.xml");
    return test::ReadFile(dir_ / "saved.xml");
  }

  const std::string kValue = Ansi("Peña € <&\"> \t\x01");
  test::TempDir dir_;
};

// Whatever the model's encoding and document-level nodes, the stream gives
// the bytes that saving the whole document gives.
TEST_F(XmlStreamWriterTest, WritesTheBytesSaveWrites) {
  const std::string models[] = {
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
      "<!DOCTYPE centro [<!ENTITY e \"x\">]>\n<!-- cabecera -->\n<?proc uno?>\n"
      "<centro nombre=\"x\"><aulas/></centro>\n<!-- pie -->\n<?fin?>\n",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><centro/>",
      "<centro nombre=\"sin declaración\"/>",
      "\xFF\xFE" + Utf16(R"(<?xml version="1.0" encoding="UTF-16"?><!-- c --><c/>)"),
  };
  for (const std::string& model : models) {
    for (const int records : {0, 1, 30000}) {
      EXPECT_TRUE(Streamed(model, records) == Saved(model, records))
          << model.substr(0, 40) << ", " << records << " records";
    }
  }
  EXPECT_EQ(Streamed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><centro/>", 0),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<centro nombre=\"Pe\xF1"
            "a &#8364; &lt;&amp;&quot;&gt; &#9;?\" n=\"42\">"
            "<solucion_horario/></centro>\n");
}

TEST_F(XmlStreamWriterTest, AWriterNotCommittedLeavesTheFileAsItWas) {
  test::WriteFile(dir_ / "modelo.xml", "<centro/>");
  test::WriteFile(dir_ / "streamed.xml", "anterior");
  XmlDocument model;
  ASSERT_TRUE(model.load(dir_ / "modelo.xml"));
  {
    XmlStreamWriter out(model, dir_ / "streamed.xml");
    out.StartElement("centro");
    for (int i = 0; i < 100000; ++i) {
      out.StartElement("dsolucion", {{"casig", "S1"}});
      out.EndElement();
    }
  }
  EXPECT_EQ(test::ReadFile(dir_ / "streamed.xml"), "anterior");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    ++files;
  }
  EXPECT_EQ(files, 2u) << "no temporary left behind";
}

}  // namespace
}  // namespace tv
