// The interop peer of our save-file tests: the two save classes as the .NET runtime's own
// BinaryFormatter sees them, and a command line that converts between save files and the
// canonical text our tests write (one line per member, floats as bit patterns, strings as hex).
//
//   dump FILE.dat OUT.txt     reads a save file, writes its text
//   write IN.txt FILE.dat     reads a text, writes its save file
//   bench FILE.dat N          serializes and deserializes that record N times in memory and
//                             prints "peer <bytes> serialize_ns <t> deserialize_ns <t>"
//
// Commands may follow one another on one command line so that one start of the runtime serves.
// The assembly must be named Chalkboard: the save files name that library.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public struct serializationInfo {
  public int childIndex;
  public int parentIndex;
}

[Serializable]
public class MyLevelData {
  public float[] arrayOfPositionsX;
  public float[] arrayOfPositionsY;
  public float[] arrayOfPositionsZ;
  public float[] arrayOfLocalScaleX;
  public int[] arrayOfBaseSortingOrder;
  public string[] arrayOfSortingLayerName;
  public bool[] arrayOfIsAllowToDrag;
  public bool[] arrayOfActiveStatus;
  public int[] arrayOfGeneratorObjectUsed;
  public bool[] arrayOfSwitcherObjectsUsed;
  public int[] arrayOfStateChangerObjectsUsed;
  public serializationInfo[] arrayOfStructure;
  public float CameraX;
}

public static class LevelDataPeer {
  static string Bits(float f) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
  }

  static float FromBits(string s) {
    uint u = uint.Parse(s, NumberStyles.HexNumber, CultureInfo.InvariantCulture);
    return BitConverter.ToSingle(BitConverter.GetBytes(u), 0);
  }

  static string Hex(string s) {
    if (s == null) return "null";
    var b = new StringBuilder("s");
    foreach (byte x in Encoding.UTF8.GetBytes(s)) b.Append(x.ToString("x2"));
    return b.ToString();
  }

  static string FromHex(string s) {
    if (s == "null") return null;
    var bytes = new byte[(s.Length - 1) / 2];
    for (int i = 0; i < bytes.Length; i++)
      bytes[i] = byte.Parse(s.Substring(1 + 2 * i, 2), NumberStyles.HexNumber, CultureInfo.InvariantCulture);
    return Encoding.UTF8.GetString(bytes);
  }

  static void Line<T>(StringBuilder o, string name, T[] values, Func<T, string> text) {
    o.Append(name).Append(' ').Append(values.Length);
    foreach (T v in values) o.Append(' ').Append(text(v));
    o.Append('\n');
  }

  static string ToText(MyLevelData d) {
    var o = new StringBuilder();
    Func<int, string> i = v => v.ToString(CultureInfo.InvariantCulture);
    Func<bool, string> b = v => v ? "1" : "0";
    Line(o, "arrayOfPositionsX", d.arrayOfPositionsX, Bits);
    Line(o, "arrayOfPositionsY", d.arrayOfPositionsY, Bits);
    Line(o, "arrayOfPositionsZ", d.arrayOfPositionsZ, Bits);
    Line(o, "arrayOfLocalScaleX", d.arrayOfLocalScaleX, Bits);
    Line(o, "arrayOfBaseSortingOrder", d.arrayOfBaseSortingOrder, i);
    Line(o, "arrayOfSortingLayerName", d.arrayOfSortingLayerName, Hex);
    Line(o, "arrayOfIsAllowToDrag", d.arrayOfIsAllowToDrag, b);
    Line(o, "arrayOfActiveStatus", d.arrayOfActiveStatus, b);
    Line(o, "arrayOfGeneratorObjectUsed", d.arrayOfGeneratorObjectUsed, i);
    Line(o, "arrayOfSwitcherObjectsUsed", d.arrayOfSwitcherObjectsUsed, b);
    Line(o, "arrayOfStateChangerObjectsUsed", d.arrayOfStateChangerObjectsUsed, i);
    Line(o, "arrayOfStructure", d.arrayOfStructure, s => i(s.childIndex) + "," + i(s.parentIndex));
    o.Append("CameraX ").Append(Bits(d.CameraX)).Append('\n');
    return o.ToString();
  }

  static T[] Parse<T>(Dictionary<string, string[]> lines, string name, Func<string, T> parse) {
    string[] words = lines[name];
    int n = int.Parse(words[1], CultureInfo.InvariantCulture);
    var values = new T[n];
    for (int k = 0; k < n; k++) values[k] = parse(words[2 + k]);
    return values;
  }

  static MyLevelData FromText(string text) {
    var lines = new Dictionary<string, string[]>();
    foreach (string line in text.Split(new[] {'\n'}, StringSplitOptions.RemoveEmptyEntries)) {
      string[] words = line.Split(' ');
      lines[words[0]] = words;
    }
    Func<string, int> i = s => int.Parse(s, CultureInfo.InvariantCulture);
    Func<string, bool> b = s => s == "1";
    var d = new MyLevelData();
    d.arrayOfPositionsX = Parse(lines, "arrayOfPositionsX", FromBits);
    d.arrayOfPositionsY = Parse(lines, "arrayOfPositionsY", FromBits);
    d.arrayOfPositionsZ = Parse(lines, "arrayOfPositionsZ", FromBits);
    d.arrayOfLocalScaleX = Parse(lines, "arrayOfLocalScaleX", FromBits);
    d.arrayOfBaseSortingOrder = Parse(lines, "arrayOfBaseSortingOrder", i);
    d.arrayOfSortingLayerName = Parse(lines, "arrayOfSortingLayerName", FromHex);
    d.arrayOfIsAllowToDrag = Parse(lines, "arrayOfIsAllowToDrag", b);
    d.arrayOfActiveStatus = Parse(lines, "arrayOfActiveStatus", b);
    d.arrayOfGeneratorObjectUsed = Parse(lines, "arrayOfGeneratorObjectUsed", i);
    d.arrayOfSwitcherObjectsUsed = Parse(lines, "arrayOfSwitcherObjectsUsed", b);
    d.arrayOfStateChangerObjectsUsed = Parse(lines, "arrayOfStateChangerObjectsUsed", i);
    d.arrayOfStructure = Parse(lines, "arrayOfStructure", s => {
      string[] pair = s.Split(',');
      var e = new serializationInfo();
      e.childIndex = i(pair[0]);
      e.parentIndex = i(pair[1]);
      return e;
    });
    d.CameraX = FromBits(lines["CameraX"][1]);
    return d;
  }

  static MyLevelData Load(string path) {
    using (var stream = File.OpenRead(path)) return (MyLevelData)new BinaryFormatter().Deserialize(stream);
  }

  static void Bench(string path, int iterations) {
    MyLevelData d = Load(path);
    var formatter = new BinaryFormatter();
    var buffer = new MemoryStream();
    formatter.Serialize(buffer, d);  // warm-up
    formatter.Deserialize(new MemoryStream(buffer.ToArray()));
    long size = buffer.Length;
    var clock = Stopwatch.StartNew();
    for (int k = 0; k < iterations; k++) {
      buffer.SetLength(0);
      formatter.Serialize(buffer, d);
    }
    double serialize = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
    byte[] bytes = buffer.ToArray();
    clock.Restart();
    for (int k = 0; k < iterations; k++) formatter.Deserialize(new MemoryStream(bytes));
    double deserialize = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
    Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "peer {0} serialize_ns {1:F0} deserialize_ns {2:F0}",
                                    size, serialize, deserialize));
  }

  public static int Main(string[] args) {
    try {
      for (int a = 0; a + 2 < args.Length + 0 || a + 2 == args.Length; a += 3) {
        switch (args[a]) {
          case "dump":
            File.WriteAllText(args[a + 2], ToText(Load(args[a + 1])));
            break;
          case "write":
            using (var stream = File.Create(args[a + 2]))
              new BinaryFormatter().Serialize(stream, FromText(File.ReadAllText(args[a + 1])));
            break;
          case "bench":
            Bench(args[a + 1], int.Parse(args[a + 2], CultureInfo.InvariantCulture));
            break;
          default:
            Console.Error.WriteLine("peer: unknown command " + args[a]);
            return 2;
        }
      }
      return 0;
    } catch (Exception e) {
      Console.Error.WriteLine("peer: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
