// A scalar get through the assembly against the same get through the C++
// library, in one process on one connection to the benchmark agent. The
// machine's noise drifts over milliseconds, so the two are timed in
// alternating blocks (in turns first or second); the figures are the medians
// over all pairs of blocks. Prints one row of the results table.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Linq;
using System.Runtime.InteropServices;
using Vexo;

internal static class DotnetBench
{
    private const int Block = 16;
    private const uint ScalarValue = 1800;  // the benchmark agent's canned answer
    private const double Target = 1.05;

    [DllImport("vexo_bench_cpp")]
    private static extern double vexo_bench_cpp_block(int calls);

    private static double AssemblyBlock()
    {
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < Block; ++i)
        {
            if (AgentConnect.vexoGetDaytimeSleepDuration() != ScalarValue) return -1;
        }
        return watch.Elapsed.TotalMilliseconds * 1e6 / Block;
    }

    private static double Median(List<double> values)
    {
        var sorted = values.OrderBy(v => v).ToList();
        return sorted[sorted.Count / 2];
    }

    private static int Main(string[] arguments)
    {
        string label = arguments.Length > 0 ? arguments[0] : "run";
        double seconds = arguments.Length > 1 ? double.Parse(arguments[1]) : 2.0;
        if (AgentConnect.vexoConnect() != 0)
        {
            Console.Error.WriteLine("connect failed: is the benchmark agent running?");
            return 1;
        }
        // Warm up both sides: the JIT, the first binding of each call.
        for (int i = 0; i < 50; ++i)
        {
            AssemblyBlock();
            vexo_bench_cpp_block(Block);
        }
        var assembly = new List<double>();
        var cpp = new List<double>();
        var ratios = new List<double>();
        var clock = Stopwatch.StartNew();
        bool assemblyFirst = true;
        while (clock.Elapsed.TotalSeconds < seconds)
        {
            double a, c;
            if (assemblyFirst)
            {
                a = AssemblyBlock();
                c = vexo_bench_cpp_block(Block);
            }
            else
            {
                c = vexo_bench_cpp_block(Block);
                a = AssemblyBlock();
            }
            assemblyFirst = !assemblyFirst;
            if (a < 0 || c < 0)
            {
                Console.Error.WriteLine("a call did not return the agent's canned answer");
                return 1;
            }
            assembly.Add(a);
            cpp.Add(c);
            ratios.Add(a / c);
        }
        AgentConnect.vexoDisconnect();
        double ratio = Median(ratios);
        Console.WriteLine("| `scalar_get` ({0}) | {1:F2} | {2:F2} | {3:F3} | {4} | {5} |", label,
                          Median(assembly) / 1e3, Median(cpp) / 1e3, ratio, Target.ToString("F2"), ratios.Count);
        return ratio <= Target ? 0 : 2;
    }
}
