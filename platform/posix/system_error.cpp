#include "system_error.h"

#include <cerrno>
#include <cstring>

namespace tv::platform {

SystemError SystemError::FromCode(int code) {
  switch (code) {
    case 0:
      return {};
    case ENOENT:
    case ENOTDIR:
      return {NotFound, code};
    case EEXIST:
      return {Exists, code};
    case EACCES:
    case EPERM:
    case EROFS:
      return {Denied, code};
    case EAGAIN:
      return {InUse, code};
    case EFBIG:
      return {TooLarge, code};
    case EISDIR:
    case ENXIO:
      return {NotRegular, code};
    default:
      return {Other, code};
  }
}

SystemError SystemError::Last() { return FromCode(errno); }

SystemError SystemError::Of(Kind kind) {
  switch (kind) {
    case None:
      return {};
    case NotFound:
      return {kind, ENOENT};
    case Exists:
      return {kind, EEXIST};
    case Denied:
      return {kind, EACCES};
    case InUse:
      return {kind, EAGAIN};
    case TooLarge:
      return {kind, EFBIG};
    case NotRegular:
    case Other:
      break;
  }
  return {kind, 0};
}

std::string SystemError::Text() const {
  if (kind_ == NotRegular && code_ == 0) return "No es un archivo normal";
  if (kind_ == InUse) return "El archivo está en uso por otro programa";
  switch (code_) {
    case ENOENT:
      return "No existe el archivo o el directorio";
    case EACCES:
    case EPERM:
      return "Permiso denegado";
    case EROFS:
      return "El sistema de archivos es de sólo lectura";
    case ENOSPC:
      return "No queda espacio en el disco";
    case EDQUOT:
      return "Se ha superado la cuota de disco";
    case EFBIG:
      return "El archivo es demasiado grande";
    case EISDIR:
      return "Es un directorio";
    case ENXIO:
      return "No es un archivo normal";
    case ENOTDIR:
      return "Una parte de la ruta no es un directorio";
    case ENAMETOOLONG:
      return "El nombre del archivo es demasiado largo";
    case EMFILE:
    case ENFILE:
      return "Hay demasiados archivos abiertos";
    case EIO:
      return "Error de entrada/salida";
    case EBUSY:
      return "El recurso está ocupado";
    case ENOMEM:
      return "No hay memoria suficiente";
    case EEXIST:
      return "El archivo ya existe";
    case ELOOP:
      return "Hay demasiados enlaces simbólicos en la ruta";
    case ENOLCK:
      return "El sistema de archivos no admite bloqueos";
    default:
      return "Error del sistema " + std::to_string(code_) + " (" + std::strerror(code_) + ")";
  }
}

}  // namespace tv::platform
