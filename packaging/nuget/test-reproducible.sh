#!/usr/bin/env bash
# The assembly is the same, byte for byte, from any clone at any path: the
# tree's files (those git tracks, as they are in the work tree) are copied to
# two folders at paths of different lengths, the assembly is built in each as
# the package's build builds it (ContinuousIntegrationBuild), and both
# targets' DLLs and PDBs are compared.
# Usage: packaging/nuget/test-reproducible.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/vexo-reproducible-XXXXXX)
trap 'rm -rf "$work"' EXIT
export NUGET_PACKAGES=${NUGET_PACKAGES:-$HOME/.nuget/packages}

clones=("$work/a" "$work/a much longer path/to the second clone")
for clone in "${clones[@]}"; do
  mkdir -p "$clone"
  (cd "$root" && git ls-files -z --cached | while IFS= read -r -d '' file; do
     [ -e "$file" ] && printf '%s\0' "$file"
   done | tar --null -T - -cf -) | tar -C "$clone" -xf -
  dotnet build "$clone/bindings/dotnet/src" -c Release -nologo -v:quiet -p:ContinuousIntegrationBuild=true \
    --artifacts-path "$clone/build/dotnet-artifacts" >"$clone.log" 2>&1 || { cat "$clone.log"; exit 1; }
done
failed=0
for target in netstandard2.0 net8.0; do
  for file in Vexo.AgentConnect.dll Vexo.AgentConnect.pdb; do
    first="${clones[0]}/build/dotnet-artifacts/bin/Vexo.AgentConnect/release_$target/$file"
    second="${clones[1]}/build/dotnet-artifacts/bin/Vexo.AgentConnect/release_$target/$file"
    if cmp -s "$first" "$second"; then
      echo "ok: $target/$file is the same from both clones ($(sha256sum <"$first" | cut -c1-16))"
    else
      echo "FAILED: $target/$file differs between the clones at ${clones[0]} and ${clones[1]}"
      failed=1
    fi
  done
done
exit "$failed"
