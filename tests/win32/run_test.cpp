// A whole run of each direction as a person does it under Wine: "Aceptar",
// the file typed into the open dialog, "Proceso finalizado" dismissed; the
// tables appear in C:\VTEMP, the SIGAD result beside the picked file.
#include <gtest/gtest.h>

#include "driver.h"
#include "main_form_design.h"
#include "test_support.h"

namespace tv::test {
namespace {

using design::Component;

const std::filesystem::path kWorkFolder = L"C:\\VTEMP";
constexpr const char* kTables[] = {"ASIGNOMT", "PROFT", "AULAT", "GRUPOST", "ASIGT"};

class Win32RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timetabling product's work folder, without the tables a run makes.
    std::filesystem::create_directories(kWorkFolder);
    for (const char* table : kTables) {
      std::filesystem::remove(kWorkFolder / (std::string(table) + ".DBF"));
    }
    std::filesystem::copy_file(Samples() / "centro.xml", dir_ / "centro.xml");
    program_ = copy_.Start();
    window_ = WaitFor([&] { return TopLevelWindow(program_->id(), L"TMForm", nullptr); });
    ASSERT_NE(window_, nullptr) << "no window";
  }
  static std::filesystem::path Samples() { return DataDir() / ".." / ".." / "samples"; }
  HWND Find(Component component) { return Control(window_, design::ControlId(component)); }

  TempDir dir_;
  ProgramCopy copy_;
  std::unique_ptr<Process> program_;
  HWND window_ = nullptr;
};

TEST_F(Win32RunTest, BothDirectionsAsAPersonRunsThem) {
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "centro").native()))
      << "the dialog adds the default extension";
  const auto done = DismissMessageBox(program_->id());
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, L"Proceso finalizado");
  EXPECT_TRUE(done->details.starts_with(L"ASIGNOMT: 42 filas\r\n")) << done->details;
  EXPECT_EQ(done->button, L"Aceptar");
  for (const char* table : kTables) {
    EXPECT_TRUE(std::filesystem::exists(kWorkFolder / (std::string(table) + ".DBF"))) << table;
  }

  // The timetable back to SIGAD; the dialog opens at the file picked before.
  std::filesystem::copy_file(Samples() / "SOLUC.DBF", kWorkFolder / "SOLUC.DBF",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_NE(WaitFor([&] { return ::IsWindowEnabled(window_) ? window_ : nullptr; }), nullptr);
  Click(Find(Component::BImportar));
  const auto instruction = DismissMessageBox(program_->id());
  ASSERT_TRUE(instruction);
  EXPECT_EQ(instruction->text,
            L"Deberá Abrir el fichero XML de SIGAD,\r\ndesde el cual realizó la Importación a "
            L"Vormelan");
  std::wstring offered;
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "centro.xml").native(), &offered));
  EXPECT_TRUE(offered.ends_with(L"centro.xml")) << "the file picked before";
  const auto exported = DismissMessageBox(program_->id());
  ASSERT_TRUE(exported);
  EXPECT_EQ(exported->text, L"Proceso finalizado");
  EXPECT_TRUE(exported->details.starts_with(L"SOLUC: 335 filas leídas, 331 exportadas"))
      << exported->details;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));

  // Stand-alone, the window stays until the user closes it, and writes no
  // result for a host.
  ASSERT_NE(WaitFor([&] { return ::IsWindowEnabled(window_) ? window_ : nullptr; }), nullptr);
  Click(Find(Component::BClose));
  EXPECT_EQ(program_->Wait(), 0u);
  EXPECT_FALSE(std::filesystem::exists(copy_.folder() / "Vormelan.ini"));
}

// A run with findings folds its report away in "Proceso finalizado", which
// the expander unfolds and Ctrl+C copies whole; a run without shows the
// plain message box.
TEST_F(Win32RunTest, TheReportOfARunWithFindingsUnfoldsBelowTheMessage) {
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "centro.xml").native()));
  EmptyClipboard();
  std::optional<std::wstring> copied;
  const auto done = DismissMessageBox(program_->id(), kDeadline, [&](HWND) {
    Press('C', {VK_CONTROL});
    copied = ClipboardText();
  });
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, L"Proceso finalizado");
  EXPECT_EQ(done->expand, L"Ver detalles");
  EXPECT_EQ(done->collapse, L"Ocultar detalles");
  EXPECT_TRUE(done->details.starts_with(L"ASIGNOMT: 42 filas\r\nPROFT: 30 filas\r\n"))
      << done->details;
  EXPECT_NE(done->details.find(L"recibe el código 'MAT1' porque 'MAT' ya estaba dado"),
            std::wstring::npos);
  EXPECT_EQ(done->button, L"Aceptar");
  ASSERT_TRUE(copied) << "nothing on the clipboard";
  EXPECT_EQ(*copied, L"Proceso finalizado\r\n\r\n" + done->details);

  WriteFile(dir_ / "vacio.xml", "<centro/>");
  ASSERT_NE(WaitFor([&] { return ::IsWindowEnabled(window_) ? window_ : nullptr; }), nullptr);
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "vacio.xml").native()));
  const auto clean = DismissMessageBox(program_->id());
  ASSERT_TRUE(clean);
  EXPECT_EQ(clean->text, L"Proceso finalizado");
  EXPECT_EQ(clean->expand, L"") << "no expander: the plain message box";
  EXPECT_EQ(clean->details, L"");
  EXPECT_EQ(clean->button, L"Aceptar");
}

TEST_F(Win32RunTest, MissingFileIsSaidAndTheWindowStays) {
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "no-existe.xml").native()));
  const auto missing = DismissMessageBox(program_->id());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->text, L"No existe archivo");
  EXPECT_FALSE(std::filesystem::exists(kWorkFolder / "ASIGT.DBF"));
  EXPECT_FALSE(program_->Wait(0ms)) << "stand-alone, the window stays open";
}

TEST_F(Win32RunTest, ErrorsAreReportedWithAFullStopAndTheWindowStays) {
  WriteFile(dir_ / "horas.xml",
            "<centro><asignaturas><dasignatura nhoras=\"x\"/></asignaturas></centro>");
  Click(Find(Component::BExportar));
  ASSERT_TRUE(AnswerOpenDialog(program_->id(), (dir_ / "horas.xml").native()));
  const auto error = DismissMessageBox(program_->id());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text, L"'x' no es un valor punto flotante válido.");
  EXPECT_EQ(error->button, L"Aceptar");
  EXPECT_FALSE(program_->Wait(0ms));
}

}  // namespace
}  // namespace tv::test
