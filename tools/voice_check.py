#!/usr/bin/env python3
"""How well the game's spoken instructions can be understood, measured with a speech recogniser.

Every instruction clip the build makes (build/default/sounds, from assets/sounds/instructions.json)
is transcribed by pocketsphinx with its US English model, and so is espeak-ng's clip of the same
text (made by the same build rules in build/voice-espeak-ng, with CHALKBOARD_VOICE=espeak-ng).
Prints the word error rate of each clip against the table's text, beside espeak-ng's, and the
overall rate (word errors over all clips / words over all clips). Fails when the overall rate is
above 0.35 or a clip is understood worse than espeak-ng's.

  tools/voice_check.py                     the check
  tools/voice_check.py --listen NAME...    a listening table (Markdown) of the named clips, from
                                           either table: text, voice, length, what was heard
  --build DIR                              the configured build whose clips are checked
                                           (build/default); its sounds are made first
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTS = os.path.join(ROOT, "assets", "sounds")
OVERALL_LIMIT = 0.35
RECOGNISER_LEVEL = -26.0
# The recogniser's dictionary spells American English; the tables spell British.
SPELLINGS = {"colour": "color", "colours": "colors"}


def words(text):
    """Lowercase words, hyphenated words split; letters written together ("ABC") are said, and
    so counted, one by one."""
    out = []
    for token in re.findall(r"[A-Za-z']+", text.replace("-", " ")):
        if len(token) > 1 and token.isupper():
            out += list(token.lower())
        else:
            out.append(SPELLINGS.get(token.lower(), token.lower()))
    return out


def errors(reference, heard):
    """Word errors (substitutions, deletions, insertions) and the reference's word count. Heard
    letters are letters, whether the recogniser wrote them apart ("a b c") or as a word ("abc");
    a word heard in two parts ("roller coaster" for "rollercoaster") counts as the one word."""
    ref = words(reference)
    spelled = {"".join(letters) for letters in re.findall(r"\b[A-Z]{2,}\b", reference)}
    hyp = []
    for word in words(heard):
        if word.upper() in spelled:
            hyp += list(word)
        elif hyp and hyp[-1] + word in ref and word not in ref:
            hyp[-1] += word
        else:
            hyp.append(word)
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        previous, row = row, [i] + [0] * len(hyp)
        for j, h in enumerate(hyp, 1):
            row[j] = min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (r != h))
    return row[-1], len(ref)


def run(command, output="stdout"):
    """Runs a command, stopping the check with its messages if it fails; returns what it wrote
    to `output` (stdout or stderr)."""
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"voice_check: {' '.join(command)} failed:\n{result.stderr}{result.stdout}")
    return getattr(result, output)


def clip_file(folder, name):
    for extension in (".ogg", ".wav"):
        path = os.path.join(folder, name + extension)
        if os.path.exists(path):
            return path
    sys.exit(f"voice_check: {folder} has no clip {name}")


def hear(path, work):
    """What pocketsphinx hears in a clip, given to it as it expects (16 kHz, mono, 16 bits) and as
    a microphone would bring it: at the nominal level of speech for recognisers, -26 dBFS RMS
    (the recogniser's front end is set for it; the game's own clips are louder), with a moment
    of quiet before and after."""
    stats = run(["sox", path, "-n", "stats"], output="stderr")
    level = float(re.search(r"RMS lev dB\s+(-?[0-9.]+)", stats).group(1))
    wav = os.path.join(work, path.replace(os.sep, "_") + ".16k.wav")
    run(["sox", "-R", path, "-r", "16000", "-c", "1", "-b", "16", wav,
         "gain", f"{RECOGNISER_LEVEL - level:.2f}", "pad", "0.3", "0.3"])
    out = run(["pocketsphinx_continuous", "-infile", wav, "-logfn", os.devnull])
    return " ".join(line.strip() for line in out.splitlines() if line.strip())


def length(path):
    return float(run(["soxi", "-D", path]))


def speaker(build):
    """The voice the build spoke its clips in, from the recipe its configuration wrote for one."""
    with open(os.path.join(build, "sounds-work", "say_welcome_to_class.recipe.cmake"),
              encoding="utf-8") as f:
        recipe = dict(re.findall(r"^set\((\w+) (.*)\)$", f.read(), re.M))
    if recipe["ENGINE"] == "festival":
        return "festival " + recipe["FESTIVAL_VOICE"]
    return "espeak-ng " + recipe["ESPEAK_VOICE"]


def make_sounds(build):
    """The build's clips as its rules make them now; returns their folder."""
    run(["cmake", "--build", build, "--target", "chalkboard_sounds", "-j", str(jobs())])
    return os.path.join(build, "sounds")


def espeak_build():
    """espeak-ng's clips, made by the same rules in a build of their own."""
    build = os.path.join(ROOT, "build", "voice-espeak-ng")
    run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCHALKBOARD_VOICE=espeak-ng",
         "-DCHALKBOARD_TESTS=OFF", "-DCHALKBOARD_BENCHMARKS=OFF"])
    return make_sounds(build)


def jobs():
    return max(1, min(6, os.cpu_count() or 2))


def table(name):
    with open(os.path.join(LISTS, name), encoding="utf-8") as f:
        return json.load(f)


def check(build):
    instructions = table("instructions.json")
    ours = make_sounds(build)
    theirs = espeak_build()
    voice = speaker(build)
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(jobs()) as pool:
        heard = dict(zip(instructions, pool.map(
            lambda n: (hear(clip_file(ours, n), work), hear(clip_file(theirs, n), work)),
            instructions)))
    total = [0, 0]
    espeak_total = 0
    worse = []
    print(f"{'clip':40} {'WER':>5} {'espeak':>6}  text / heard ({voice}) / heard (espeak-ng)")
    for name, text in instructions.items():
        ours_heard, theirs_heard = heard[name]
        wrong, count = errors(text, ours_heard)
        espeak_wrong, _ = errors(text, theirs_heard)
        total[0] += wrong
        total[1] += count
        espeak_total += espeak_wrong
        if wrong > espeak_wrong:
            worse.append(name)
        print(f"{name:40} {wrong / count:5.2f} {espeak_wrong / count:6.2f}  {text}")
        print(f"{'':54}{ours_heard or '(nothing)'}")
        print(f"{'':54}{theirs_heard or '(nothing)'}")
    overall = total[0] / total[1]
    print(f"\noverall word error rate, {len(instructions)} clips, {total[1]} words: "
          f"{overall:.3f} ({voice}), {espeak_total / total[1]:.3f} (espeak-ng)")
    failed = False
    if overall > OVERALL_LIMIT:
        print(f"FAIL: the overall word error rate is above {OVERALL_LIMIT}")
        failed = True
    if worse:
        print(f"FAIL: understood worse than espeak-ng's clip: {', '.join(worse)}")
        failed = True
    return 1 if failed else 0


def listen(build, names):
    texts = {**table("voice.json")["clips"], **table("instructions.json")}
    sounds = make_sounds(build)
    voice = speaker(build)
    print("| clip | text | voice | length | heard | WER |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            if name not in texts:
                sys.exit(f"voice_check: no clip {name} in assets/sounds/voice.json "
                         "or instructions.json")
            path = clip_file(sounds, name)
            heard = hear(path, work)
            wrong, count = errors(texts[name], heard)
            print(f"| {name} | {texts[name]} | {voice} | {length(path):.2f} s | "
                  f"{heard or '(nothing)'} | {wrong / count:.2f} |")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--listen", nargs="+", metavar="NAME")
    args = parser.parse_args()
    run(["bash", os.path.join(ROOT, "tools", "install.sh"), "--voice-check"])
    if args.listen:
        return listen(args.build, args.listen)
    return check(args.build)


if __name__ == "__main__":
    sys.exit(main())
