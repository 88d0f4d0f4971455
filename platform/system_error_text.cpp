#include "system_error_text.h"

#include "system_error.h"

namespace tv::platform {
namespace {

const char* TextOf(Reason reason) {
  switch (reason) {
    case Reason::NoSuchFile:
      return "No existe el archivo o el directorio";
    case Reason::PermissionDenied:
      return "Permiso denegado";
    case Reason::ReadOnlyFileSystem:
      return "El sistema de archivos es de sólo lectura";
    case Reason::ReadOnlyFile:
      return "El archivo es de sólo lectura";
    case Reason::DiskFull:
      return "No queda espacio en el disco";
    case Reason::QuotaExceeded:
      return "Se ha superado la cuota de disco";
    case Reason::FileTooLarge:
      return "El archivo es demasiado grande";
    case Reason::IsAFolder:
      return "Es un directorio";
    case Reason::NotARegularFile:
      return "No es un archivo normal";
    case Reason::SymbolicLink:
      return "Es un enlace simbólico";
    case Reason::NotAFolder:
      return "Una parte de la ruta no es un directorio";
    case Reason::NameTooLong:
      return "El nombre del archivo es demasiado largo";
    case Reason::InvalidName:
      return "El nombre del archivo no es válido";
    case Reason::TooManyOpenFiles:
      return "Hay demasiados archivos abiertos";
    case Reason::InputOutput:
      return "Error de entrada/salida";
    case Reason::DeviceNotReady:
      return "El dispositivo no está listo";
    case Reason::Busy:
      return "El recurso está ocupado";
    case Reason::OutOfMemory:
      return "No hay memoria suficiente";
    case Reason::FileExists:
      return "El archivo ya existe";
    case Reason::TooManyLinks:
      return "Hay demasiados enlaces simbólicos en la ruta";
    case Reason::NoLocks:
      return "El sistema de archivos no admite bloqueos";
    case Reason::NetworkLost:
      return "La conexión de red se ha perdido";
    case Reason::InUse:
      return "El archivo está en uso por otro programa";
  }
  return "";
}

}  // namespace

std::string SystemError::Text() const {
  if (kind_ == NotRegular && code_ == 0) return TextOf(Reason::NotARegularFile);
  if (kind_ == Link) return TextOf(Reason::SymbolicLink);
  if (kind_ == InUse) return TextOf(Reason::InUse);
  if (const auto reason = ReasonOf(code_)) return TextOf(*reason);
  return UnknownErrorText(code_);
}

}  // namespace tv::platform
