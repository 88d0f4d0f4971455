#include "main_form_logic.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>

#include "scripted_ui.h"
#include "test_support.h"
#include "utf8_path.h"

namespace tv {
namespace {

// A face that records what the logic asks of it, one line each.
class RecordingFace : public MainFormFace {
 public:
  HostWindowState hostState = HostWindowState::Present;
  std::vector<std::string> log;

  HostWindowState WatchHost(std::uint32_t hostWindow) override {
    log.push_back("watch " + Hex(hostWindow));
    return hostState;
  }
  void EmbedIn(std::uint32_t hostWindow) override { log.push_back("embed " + Hex(hostWindow)); }
  void ShowOnly(Startup::Panel direction) override {
    log.push_back(direction == Startup::Panel::SigadToTimetable ? "only exportar"
                                                                : "only importar");
  }
  void PlaceOnScreen() override { log.push_back("place"); }
  void FocusFirstControl() override { log.push_back("focus"); }
  void EndProgram() override { log.push_back("end"); }

 protected:
  void ShowError(const std::string& text) override { log.push_back("error: " + text); }

 private:
  static std::string Hex(std::uint32_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
  }
};

// A help viewer that records the requests it serves.
class RecordingViewer : public ExtendedHelpViewer {
 public:
  std::vector<std::string>& log;
  explicit RecordingViewer(std::vector<std::string>& requests) : log(requests) {}
  std::string ViewerName() override { return "Kelvorin"; }
  int KeywordMatchCount(const std::string&) override { return 0; }
  std::vector<std::string> KeywordEntries(const std::string&) override { return {}; }
  bool HasContents() override { return true; }
  void ShowContents() override { log.push_back("contents"); }
  void ShowKeyword(const std::string&) override {}
  void SetViewerId(int) override {}
  void CloseHelpWindows() override {}
  void Detach() override {}
  bool HasTopic(const std::string&) override { return false; }
  void ShowTopic(const std::string&) override {}
  bool HasContext(int, const std::string&) override { return true; }
  void ShowContext(int context, const std::string& file) override {
    log.push_back("context " + std::to_string(context) + " " + file);
  }
};

// The face's user interface: a run that closes the window closes it as the
// face does, through FormClose. `whileShown`, when set, happens while the
// next message is up.
class ClosingUi : public test::ScriptedUi {
 public:
  MainFormLogic* logic = nullptr;
  int closed = 0;
  std::function<void()> whileShown;
  void ShowMessage(std::string_view message, std::string_view detail) override {
    ScriptedUi::ShowMessage(message, detail);
    if (whileShown) std::exchange(whileShown, {})();
  }
  void CloseMainWindow() override {
    ScriptedUi::CloseMainWindow();
    logic->FormClose();
    ++closed;
  }
};

class MainFormLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(tables_);
    std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "centro.xml",
                               dir_ / "centro.xml");
  }
  // A window's logic, created with `arguments`; its user interface is ui_.
  MainFormLogic& Create(const std::vector<std::string>& arguments,
                        const std::filesystem::path& resultFile) {
    auto ui = std::make_unique<ClosingUi>();
    ui_ = ui.get();
    logic_ =
        std::make_unique<MainFormLogic>(program_, help_, tables_, resultFile, face_, std::move(ui));
    ui_->logic = logic_.get();
    logic_->FormCreate(arguments);
    return *logic_;
  }
  MainFormLogic& Create(const std::vector<std::string>& arguments) {
    return Create(arguments, ini_);
  }

  test::SpanishNumbers spanish_;
  test::TempDir dir_;
  std::filesystem::path tables_ = dir_ / "VTEMP";
  std::filesystem::path ini_ = dir_ / "Vormelan.ini";
  ProgramState program_;
  ApplicationHelp help_;
  RecordingFace face_;
  ClosingUi* ui_ = nullptr;
  std::unique_ptr<MainFormLogic> logic_;
};

TEST_F(MainFormLogicTest, FormCreateFollowsTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    HostWindowState host;
    bool hosted;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {{}, HostWindowState::Present, false, {"place", "focus"}},
      {{"exportar", "1A2B", "x"}, HostWindowState::Present, false, {"place", "focus"}},
      {{"EXPORTAR", "1A2B"},
       HostWindowState::Present,
       true,
       {"watch 1a2b", "embed 1a2b", "only exportar", "focus"}},
      {{"importar", "00001A2B"},
       HostWindowState::Present,
       true,
       {"watch 1a2b", "embed 1a2b", "only importar", "focus"}},
      {{"export", "ffffffff"},
       HostWindowState::Present,
       true,
       {"watch ffffffff", "embed ffffffff", "focus"}},
      {{"importar", "0x1A2B"},
       HostWindowState::Present,
       false,
       {"error: '$0x1A2B' no es un valor entero válido.", "place", "focus"}},
      {{"exportar", "12345"},
       HostWindowState::Missing,
       false,
       {"watch 12345", "error: '$12345' no es un identificador de ventana válido.", "place",
        "focus"}},
  };
  for (const Case& c : cases) {
    program_ = ProgramState{};
    program_.resultCode = 7;
    face_.log.clear();
    face_.hostState = c.host;
    Create(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(face_.log, c.log) << shown;
    EXPECT_EQ(program_.hostedMode, c.hosted) << shown;
    EXPECT_EQ(program_.resultCode, 0) << shown;
  }
}

TEST_F(MainFormLogicTest, ClosingWritesTheResultOnlyWhenHosted) {
  Create({}).FormClose();
  EXPECT_FALSE(std::filesystem::exists(ini_)) << "stand-alone writes no result";
  EXPECT_EQ(logic_->ExitStatus(), 0);

  test::WriteFile(ini_, "[Otro]\r\nA=1\r\n");
  program_ = ProgramState{};
  Create({"exportar", "1A2B"});
  program_.resultCode = 1;
  logic_->FormClose();
  EXPECT_EQ(test::ReadFile(ini_), "[Otro]\r\nA=1\r\n[Transformadores]\r\nTransformado=1\r\n");
  EXPECT_EQ(logic_->ExitStatus(), 0);
}

// A result file that cannot be written, hosted: said at the start, and at
// the end only once the window is gone, since a message box while it
// closes could block the host's own call; the window closes all the same.
TEST_F(MainFormLogicTest, AnUnwritableResultIsToldOnceTheWindowIsGone) {
  std::filesystem::create_directory(ini_);  // a folder in its place
  const std::string unwritable = "error: Unable to write to " + platform::Utf8(ini_) + ".";
  MainFormLogic& logic = Create({"exportar", "1A2B"});
  EXPECT_EQ(face_.log, (std::vector<std::string>{unwritable, "watch 1a2b", "embed 1a2b",
                                                 "only exportar", "focus"}));
  face_.log.clear();
  ui_->answers = {platform::Utf8(dir_ / "centro.xml")};
  logic.BExportarClick();
  EXPECT_EQ(ui_->shown.back(), "Proceso finalizado");
  EXPECT_EQ(ui_->closed, 1) << "the window closes";
  EXPECT_TRUE(face_.log.empty()) << "nothing shown while it closes";
  EXPECT_EQ(logic.ExitStatus(), 1);
  EXPECT_EQ(face_.log, std::vector<std::string>{unwritable});
  EXPECT_EQ(logic.ExitStatus(), 0) << "told once";

  // The host closes its window: the program ends, and tells afterwards.
  program_ = ProgramState{};
  face_.log.clear();
  Create({"importar", "1A2B"}).HostGone();
  EXPECT_EQ(face_.log.back(), "end");
  EXPECT_EQ(logic_->ExitStatus(), 1);
  EXPECT_EQ(face_.log.back(), unwritable);
}

// A start with the two arguments of a hosted start leaves 0 in the result
// file before anything else, even one that ends stand-alone: an earlier
// start's 1 is never read as this one's success.
TEST_F(MainFormLogicTest, AHostedStartResetsTheResultFirst) {
  const std::vector<std::pair<std::vector<std::string>, HostWindowState>> starts = {
      {{"exportar", "1A2B"}, HostWindowState::Missing},
      {{"exportar", "0x1A2B"}, HostWindowState::Present},
      {{"exportar", "1A2B"}, HostWindowState::Present},
  };
  for (const auto& [arguments, host] : starts) {
    test::WriteFile(ini_, "[Transformadores]\r\nTransformado=1\r\n");
    program_ = ProgramState{};
    face_.hostState = host;
    Create(arguments);
    EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=0\r\n") << arguments[1];
    logic_->FormClose();
    EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=0\r\n") << arguments[1];
  }
  test::WriteFile(ini_, "[Transformadores]\r\nTransformado=1\r\n");
  Create({"exportar"});
  EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=1\r\n")
      << "not a hosted command line: not the product's start";
}

TEST_F(MainFormLogicTest, HostedRunsCloseTheWindowWithTheirOutcome) {
  MainFormLogic& logic = Create({"exportar", "1A2B"});
  ui_->answers = {platform::Utf8(dir_ / "no-existe.xml")};
  logic.BExportarClick();
  EXPECT_EQ(ui_->shown, std::vector<std::string>{"No existe archivo"});
  EXPECT_EQ(program_.resultCode, -1);
  EXPECT_EQ(ui_->closed, 1);
  EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=-1\r\n");

  ui_->answers = {platform::Utf8(dir_ / "centro.xml")};
  logic.BExportarClick();
  EXPECT_EQ(ui_->shown.back(), "Proceso finalizado");
  EXPECT_EQ(program_.resultCode, 1);
  EXPECT_TRUE(std::filesystem::exists(tables_ / "ASIGT.DBF"));
  EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=1\r\n");

  std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "SOLUC.DBF",
                             tables_ / "SOLUC.DBF");
  ui_->answers = {std::nullopt};  // cancelled: the file chosen before serves again
  logic.BImportarClick();
  EXPECT_EQ(ui_->shown.back(), "Proceso finalizado");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ResultadoVormoscentro.xml"));
}

TEST_F(MainFormLogicTest, StandAloneRunsAskTellAndStayOpen) {
  MainFormLogic& logic = Create({});
  // The first dialog cancelled: no file yet.
  ui_->answers = {std::nullopt};
  logic.BExportarClick();
  EXPECT_EQ(ui_->shown, std::vector<std::string>{"No existe archivo"});
  EXPECT_EQ(program_.resultCode, 0);
  EXPECT_TRUE(std::filesystem::is_empty(tables_)) << "nothing touched";

  // The sample school has findings: "Proceso finalizado" offers the report.
  ui_->answers = {platform::Utf8(dir_ / "centro.xml")};
  logic.BExportarClick();
  EXPECT_EQ(ui_->shown.back(), "Proceso finalizado");
  const std::string& details = ui_->details.back();
  EXPECT_EQ(details.rfind("ASIGNOMT: 42 filas\nPROFT: 30 filas\n", 0), 0u) << details;
  EXPECT_NE(details.find("queda sin tutor"), std::string::npos) << details;
  EXPECT_EQ(program_.resultCode, 1);
  EXPECT_EQ(ui_->closes, 0) << "stand-alone, the window stays open";
  EXPECT_FALSE(ui_->waiting);

  // A clean school gives the plain box. The file picked in one direction
  // serves the other when its dialog is cancelled.
  test::WriteFile(dir_ / "limpio.xml", "<centro/>");
  ui_->answers = {platform::Utf8(dir_ / "limpio.xml")};
  logic.BExportarClick();
  EXPECT_EQ(ui_->details.back(), "") << "no findings, no details";
  ui_->answers = {std::nullopt};
  logic.BImportarClick();
  EXPECT_EQ(ui_->shown.back(), "No existe archivo XML o Solución.") << "no SOLUC yet";
  EXPECT_EQ(ui_->shown[ui_->shown.size() - 2],
            "Deberá Abrir el fichero XML de SIGAD,\r\ndesde el cual realizó la Importación a "
            "Vormelan");
  std::filesystem::copy_file(test::DataDir() / ".." / ".." / "samples" / "SOLUC.DBF",
                             tables_ / "SOLUC.DBF");
  ui_->answers = {std::nullopt};
  logic.BImportarClick();
  EXPECT_EQ(ui_->shown.back(), "Proceso finalizado");
  EXPECT_EQ(ui_->details.back().rfind("SOLUC: 335 filas leídas, ", 0), 0u) << ui_->details.back();
  EXPECT_NE(ui_->details.back().find("no está en ASIGNOMT"), std::string::npos)
      << "the subjects of the sample are not in this school";
  EXPECT_EQ(ui_->closes, 0);
}

TEST_F(MainFormLogicTest, ErrorsGoToTheErrorReportAndTheWindowStaysOpen) {
  test::WriteFile(dir_ / "horas.xml",
                  "<centro><asignaturas><dasignatura nhoras=\"x\"/></asignaturas></centro>");
  MainFormLogic& logic = Create({"exportar", "1A2B"});
  ui_->answers = {platform::Utf8(dir_ / "horas.xml")};
  face_.log.clear();
  logic.BExportarClick();
  EXPECT_EQ(face_.log,
            std::vector<std::string>{"error: 'x' no es un valor punto flotante válido."});
  EXPECT_EQ(program_.resultCode, 0);
  EXPECT_EQ(ui_->closes, 0);
  EXPECT_FALSE(ui_->waiting) << "the normal cursor is back";
}

TEST_F(MainFormLogicTest, HostGoneEndsTheProgramWithTheClosingResult) {
  MainFormLogic& logic = Create({"importar", "1A2B"});
  face_.log.clear();
  logic.HostGone();
  logic.HostGone();  // told twice, as a face may be
  EXPECT_EQ(face_.log, std::vector<std::string>{"end"});
  EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=0\r\n");

  // A run that a dialog kept going finishes after the host has gone: the
  // result stays as the closing left it.
  ui_->answers = {platform::Utf8(dir_ / "no-existe.xml")};
  logic.BImportarClick();
  EXPECT_EQ(program_.resultCode, -1);
  EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=0\r\n");
}

// The host closes its window while "No existe archivo" is up: the run's
// outcome is already the result code, so -1 is what the program leaves.
TEST_F(MainFormLogicTest, HostGoneWhileAMissingFileIsToldGivesMinusOne) {
  MainFormLogic& logic = Create({"exportar", "1A2B"});
  ui_->answers = {platform::Utf8(dir_ / "no-existe.xml")};
  ui_->whileShown = [&] { logic.HostGone(); };
  logic.BExportarClick();
  EXPECT_EQ(ui_->shown, std::vector<std::string>{"No existe archivo"});
  EXPECT_EQ(test::ReadFile(ini_), "[Transformadores]\r\nTransformado=-1\r\n");
  EXPECT_EQ(face_.log.back(), "end");
}

TEST_F(MainFormLogicTest, HelpButtonAsksForTheContentsAndF1ForAContext) {
  std::vector<std::string> requests;
  help_.system.Register(std::make_shared<RecordingViewer>(requests));
  MainFormLogic& logic = Create({});
  help_.helpFile = "otro.chm";
  logic.HelpRequested(3);
  logic.Button1Click();
  logic.HelpRequested(3);
  EXPECT_EQ(requests,
            (std::vector<std::string>{"context 3 otro.chm", "contents", "context 3 SIGAD.chm"}));
  EXPECT_EQ(help_.system.CurrentHelpFile(), "SIGAD.chm");
  help_.system.Clear();
}

}  // namespace
}  // namespace tv
