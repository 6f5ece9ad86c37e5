// For each portable PDB given: every source document's path and whether its
// text is embedded, one line each ("embedded /_/bindings/dotnet/src/Views.cs").
using System;
using System.IO;
using System.Reflection.Metadata;

Guid embeddedSource = new Guid("0E8A571B-6926-466E-B4AD-8AB04611F5FE");
foreach (string path in args)
{
    using var stream = File.OpenRead(path);
    using var provider = MetadataReaderProvider.FromPortablePdbStream(stream);
    MetadataReader reader = provider.GetMetadataReader();
    foreach (DocumentHandle handle in reader.Documents)
    {
        bool embedded = false;
        foreach (CustomDebugInformationHandle info in reader.GetCustomDebugInformation(handle))
        {
            if (reader.GetGuid(reader.GetCustomDebugInformation(info).Kind) == embeddedSource) embedded = true;
        }
        Console.WriteLine((embedded ? "embedded " : "missing ") + reader.GetString(reader.GetDocument(handle).Name));
    }
}
