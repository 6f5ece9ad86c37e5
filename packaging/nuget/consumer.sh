# Sourced by the package tests: a console program of a .NET developer, in a
# folder of its own, that takes the package from a local folder feed.
# new_consumer DIR FEED VERSION [FRAMEWORK]: creates it in DIR (the current
# folder after), for net10.0 or the framework given (net462: .NET Framework,
# with the reference assemblies from the registry, and the C# of today).
new_consumer() {
  mkdir -p "$1"
  cd "$1"
  dotnet new console --framework net10.0 --name VexoConsumer --output . >/dev/null
  if [ -n "${4:-}" ]; then
    sed -i -e "s|<TargetFramework>net10.0</TargetFramework>|<TargetFramework>$4</TargetFramework><LangVersion>latest</LangVersion>|" \
           -e "s|<ImplicitUsings>enable</ImplicitUsings>|<ImplicitUsings>disable</ImplicitUsings>|" VexoConsumer.csproj
  fi
  cat >NuGet.config <<CONFIG
<?xml version="1.0" encoding="utf-8"?>
<configuration>
  <packageSources>
    <add key="vexo" value="$2" />
  </packageSources>
</configuration>
CONFIG
  dotnet add package Vexo.AgentConnect --version "$3" >/dev/null
  cp "$(dirname "${BASH_SOURCE[0]}")/consumer/Program.cs" Program.cs
}
