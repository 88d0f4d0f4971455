#include "system_error.h"

#include <windows.h>

#include <string>

namespace tv::platform {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr int kDiskQuotaExceeded = 1295;

}  // namespace

SystemError SystemError::FromCode(int code) {
  switch (code) {
    case ERROR_SUCCESS:
      return {};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return {NotFound, code};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return {Exists, code};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return {Denied, code};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {InUse, code};
    case ERROR_FILE_TOO_LARGE:
      return {TooLarge, code};
    case ERROR_DIRECTORY:
    case ERROR_BAD_DEVICE:
      return {NotRegular, code};
    default:
      return {Other, code};
  }
}

SystemError SystemError::Last() { return FromCode(static_cast<int>(::GetLastError())); }

SystemError SystemError::Of(Kind kind) {
  switch (kind) {
    case None:
      return {};
    case NotFound:
      return {kind, ERROR_FILE_NOT_FOUND};
    case Exists:
      return {kind, ERROR_FILE_EXISTS};
    case Denied:
      return {kind, ERROR_ACCESS_DENIED};
    case InUse:
      return {kind, ERROR_SHARING_VIOLATION};
    case TooLarge:
      return {kind, ERROR_FILE_TOO_LARGE};
    case NotRegular:
    case Other:
      break;
  }
  return {kind, 0};
}

// The same texts as on the other systems where the error is the same, so
// that the program's messages do not depend on the system it runs on.
std::string SystemError::Text() const {
  if (kind_ == NotRegular && code_ == 0) return "No es un archivo normal";
  if (kind_ == InUse) return "El archivo está en uso por otro programa";
  switch (code_) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "No existe el archivo o el directorio";
    case ERROR_ACCESS_DENIED:
      return "Permiso denegado";
    case ERROR_WRITE_PROTECT:
      return "El sistema de archivos es de sólo lectura";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No queda espacio en el disco";
    case kDiskQuotaExceeded:
      return "Se ha superado la cuota de disco";
    case ERROR_FILE_TOO_LARGE:
      return "El archivo es demasiado grande";
    case ERROR_DIRECTORY:
      return "Es un directorio";
    case ERROR_BAD_DEVICE:
      return "No es un archivo normal";
    case ERROR_FILENAME_EXCED_RANGE:
      return "El nombre del archivo es demasiado largo";
    case ERROR_INVALID_NAME:
      return "El nombre del archivo no es válido";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Hay demasiados archivos abiertos";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return "Error de entrada/salida";
    case ERROR_NOT_READY:
      return "El dispositivo no está listo";
    case ERROR_BUSY:
      return "El recurso está ocupado";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "No hay memoria suficiente";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "El archivo ya existe";
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
      return "La conexión de red se ha perdido";
    default:
      return "Error del sistema " + std::to_string(code_);
  }
}

}  // namespace tv::platform
