; The installer of TransVormosSigad for Windows, built with NSIS (makensis)
; on Linux by the Windows build:
;   makensis -DVERSION=1.0 -DFILES=<folder> -DICON=<file.ico> -DOUTFILE=<setup.exe>
; FILES holds TransVormosSigad.exe, transvormos.exe, SIGAD.chm and LEEME.txt.
;
; A per-user installation that needs no administrator rights: the desktop
; program writes Vormelan.ini beside itself for the timetabling product, so
; its folder must be one the user can write. It goes by default to the
; user's own programs folder; the user may pick the timetabling product's
; folder instead, when that product starts it from there. The uninstaller
; removes only what the installer put there: never Vormelan.ini, which in the
; product's folder is the product's too.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define PRODUCT "TransVormosSigad"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SETTINGS_KEY "Software\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "Carpeta"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=3082 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=3082 "FileDescription" "Instalación de ${PRODUCT}"
VIAddVersionKey /LANG=3082 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=3082 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Este asistente instala ${PRODUCT} ${VERSION}, que pasa los datos del centro \
  del archivo XML de SIGAD a las tablas de Vormelan y devuelve a SIGAD el horario calculado.$\r$\n$\r$\n\
  La instalación es solo para su usuario y no necesita permisos de administrador.$\r$\n$\r$\n\
  Pulse Siguiente para continuar."
!insertmacro MUI_PAGE_WELCOME

!define MUI_DIRECTORYPAGE_TEXT_TOP "Elija la carpeta donde instalar ${PRODUCT}. Si Vormelan debe \
  arrancarlo, elija la carpeta de Vormelan. El programa deja allí el resultado de cada \
  conversión (Vormelan.ini), así que la carpeta debe poder escribirse con su usuario."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderIsWritable
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PRODUCT}.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Spanish"

; Leaving the folder page: a folder that cannot take a file keeps the user
; there, with the reason.
Function CheckFolderIsWritable
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\${PRODUCT}.prueba" w
  IfErrors 0 writable
    MessageBox MB_ICONEXCLAMATION|MB_OK "No se puede escribir en la carpeta$\r$\n$INSTDIR$\r$\n$\r$\n\
      Elija una carpeta de su usuario, o una en la que su usuario pueda escribir."
    Abort
  writable:
  FileClose $0
  Delete "$INSTDIR\${PRODUCT}.prueba"
FunctionEnd

Section "${PRODUCT}"
  SetOutPath "$INSTDIR"
  File "${FILES}\${PRODUCT}.exe"
  File "${FILES}\transvormos.exe"
  File "${FILES}\SIGAD.chm"
  File "${FILES}\LEEME.txt"
  WriteUninstaller "$INSTDIR\Desinstalar.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PRODUCT}.exe" "" \
    "$INSTDIR\${PRODUCT}.exe" 0 SW_SHOWNORMAL "" "Datos entre SIGAD y Vormelan"

  WriteRegStr HKCU "${SETTINGS_KEY}" "Carpeta" "$INSTDIR"
  ; In the list of installed programs, for the user alone.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PRODUCT}.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\${PRODUCT}.exe"
  Delete "$INSTDIR\transvormos.exe"
  Delete "$INSTDIR\SIGAD.chm"
  Delete "$INSTDIR\LEEME.txt"
  Delete "$INSTDIR\Desinstalar.exe"
  ; Only when nothing else is left in it.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
