#!/bin/sh
# Puts Pester VERSION from the NuGet registry into DEST/Pester, through a
# restore of a project of its own (the SDK's ordinary client), never into a
# user's module folders: get-pester.sh VERSION DEST
set -eu
version=$1 dest=$2
if [ -f "$dest/Pester/Pester.psd1" ] && grep -q "ModuleVersion *= *'$version'" "$dest/Pester/Pester.psd1"; then
  exit 0
fi
mkdir -p "$dest/download"
cat > "$dest/download/download.csproj" <<PROJECT
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup><TargetFramework>netstandard2.0</TargetFramework></PropertyGroup>
  <ItemGroup><PackageDownload Include="Pester" Version="[$version]" /></ItemGroup>
</Project>
PROJECT
dotnet restore "$dest/download/download.csproj" --packages "$dest/packages" -nologo -v:quiet
rm -rf "$dest/Pester"
cp -R "$dest/packages/pester/$version/tools" "$dest/Pester"
