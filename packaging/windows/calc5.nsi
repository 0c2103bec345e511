; The Windows installer of Calc5, written by scripts/build-windows.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DOUTFILE=FILE calc5.nsi
; STAGE holds the installed tree and two lists made from it: install-files.nsh (File lines)
; and uninstall-files.nsh (Delete and RMDir lines), so the uninstaller removes exactly what
; was installed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define REGKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Calc5"

Name "Calc5 ${VERSION}"
Caption "Calc5 ${VERSION}"
OutFile "${OUTFILE}"
Icon "${STAGE}\calc5.ico"
UninstallIcon "${STAGE}\calc5.ico"
InstallDir "$PROGRAMFILES64\Calc5"
ShowInstDetails nevershow
ShowUninstDetails nevershow
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Russian.nlf"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Calc5"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${STAGE}\install-files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Calc5.lnk" "$INSTDIR\calc5.exe" "" "$INSTDIR\calc5.exe" 0
  WriteRegStr HKLM "${REGKEY}" "DisplayName" "Calc5 — калькулятор комплексных чисел"
  WriteRegStr HKLM "${REGKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${REGKEY}" "DisplayIcon" "$INSTDIR\calc5.exe,0"
  WriteRegStr HKLM "${REGKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${REGKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${REGKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${REGKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${REGKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !include "${STAGE}\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Calc5.lnk"
  DeleteRegKey HKLM "${REGKEY}"
SectionEnd
