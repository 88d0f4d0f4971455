#include "main_form_design.h"

namespace tv::design {

std::string_view NameOf(Component component) {
  switch (component) {
    case Component::MForm:
      return "MForm";
    case Component::Draw3D1:
      return "Draw3D1";
    case Component::Draw3D2:
      return "Draw3D2";
    case Component::Draw3D3:
      return "Draw3D3";
    case Component::Label1:
      return "Label1";
    case Component::Label3:
      return "Label3";
    case Component::Label4:
      return "Label4";
    case Component::BExportar:
      return "BExportar";
    case Component::BImportar:
      return "BImportar";
    case Component::BClose:
      return "BClose";
    case Component::Button1:
      return "Button1";
  }
  return {};
}

int ControlId(Component component) { return static_cast<int>(component); }

Component PanelOf(Startup::Panel direction) {
  return direction == Startup::Panel::TimetableToSigad ? Component::Draw3D3 : Component::Draw3D2;
}

Component OtherPanelOf(Startup::Panel direction) {
  return direction == Startup::Panel::TimetableToSigad ? Component::Draw3D2 : Component::Draw3D3;
}

bool CarriesHelpContext(Component component) {
  return component != Component::Label1 && component != Component::Label3 &&
         component != Component::Label4;
}

}  // namespace tv::design
