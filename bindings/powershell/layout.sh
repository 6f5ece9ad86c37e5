#!/bin/sh
# Lays out the module folder Vexo from the .NET SDK's artifacts:
#   layout.sh ARTIFACTS OUT LINUX_X64_SO [WIN_X64_DLL [WIN_X86_DLL]]
# ARTIFACTS is the --artifacts-path of the builds of Vexo.PowerShell.csproj
# and of Vexo.AgentConnect.csproj (both frameworks); OUT becomes the folder
# Vexo with the manifest, the binary module for each edition, the native
# libraries under runtimes/<rid>/native/, the format file and the help. A
# native library given as an empty word or a missing file is left out.
set -eu
artifacts=$1 out=$2 linux_x64=${3:-} win_x64=${4:-} win_x86=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
version=$(sed -n 's/.*VEXO_VERSION_STRING "\([0-9.]*\)".*/\1/p' "$root/include/vexo/Version.h")
copyright=$(grep -m1 '^Copyright (c)' "$root/LICENSE")
test -n "$version"

rm -rf "$out"
mkdir -p "$out/en-US"
sed -e "s/@VEXO_VERSION@/$version/g" -e "s/@VEXO_COPYRIGHT@/$copyright/g" "$here/module/Vexo.psd1.in" > "$out/Vexo.psd1"
cp "$here/module/Vexo.psm1" "$here/module/Vexo.Format.ps1xml" "$out/"
cp "$here/module/en-US/about_Vexo.help.txt" "$out/en-US/"
cp "$root/LICENSE" "$out/LICENSE.txt"
for framework in netstandard2.0 net8.0; do
  mkdir -p "$out/lib/$framework/en-US"
  cp "$artifacts/bin/Vexo.PowerShell/release/Vexo.PowerShell.dll" "$out/lib/$framework/"
  cp "$artifacts/bin/Vexo.AgentConnect/release_$framework/Vexo.AgentConnect.dll" "$out/lib/$framework/"
  cp "$artifacts/help/Vexo.PowerShell.dll-Help.xml" "$out/lib/$framework/en-US/"
done
# Each copy without its debug information, when the platform's strip is there.
native() {  # RID FILE NAME STRIP
  if [ -n "$2" ] && [ -f "$2" ]; then
    mkdir -p "$out/runtimes/$1/native"
    cp "$2" "$out/runtimes/$1/native/$3"
    if command -v "$4" >/dev/null; then "$4" --strip-debug "$out/runtimes/$1/native/$3"; fi
  fi
}
native linux-x64 "$linux_x64" libvexo_agent_connect.so strip
native win-x64 "$win_x64" vexo_agent_connect.dll x86_64-w64-mingw32-strip
native win-x86 "$win_x86" vexo_agent_connect.dll i686-w64-mingw32-strip
