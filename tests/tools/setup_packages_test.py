#!/usr/bin/env python3
"""scripts/setup and scripts/test-arm64 --install-only against a fake dpkg on PATH (an amd64
machine whose installed packages the test writes) and a fake apt-get that records what it is
asked for. Copies of another architecture never count for the native build, and on a fresh
machine either script run first installs what it needs, in either order.
   setup_packages_test.py SCRIPTS_DIR CASE"""
import os
import subprocess
import sys
import tempfile

scripts, case = sys.argv[1], sys.argv[2]

# dpkg-query -W -f=FORMAT NAME[:ARCH] over $FAKE_ROOT/installed, lines "NAME ARCH STATUS".
FAKE_DPKG_QUERY = r"""#!/usr/bin/env bash
fmt='${binary:Package}\t${Version}\n'
name=""
while [ $# -gt 0 ]; do
  case $1 in
    -f) fmt=$2; shift ;;
    -f=*|--showformat=*) fmt=${1#*=} ;;
    -*) ;;
    *) name=$1 ;;
  esac
  shift
done
pkg=${name%%:*}
want=""
if [[ $name == *:* ]]; then want=${name#*:}; fi
found=0
while read -r n arch status; do
  [ "$n" = "$pkg" ] || continue
  [ -z "$want" ] || [ "$want" = "$arch" ] || continue
  line=${fmt//'${Architecture}'/$arch}
  line=${line//'${Status}'/$status}
  line=${line//'${binary:Package}'/$n:$arch}
  line=${line//'${Package}'/$n}
  printf '%b' "$line"
  found=1
done <"$FAKE_ROOT/installed"
if [ $found = 0 ]; then echo "dpkg-query: no packages found matching $name" >&2; exit 1; fi
"""
FAKE_DPKG = r"""#!/usr/bin/env bash
case $1 in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) cat "$FAKE_ROOT/foreign" ;;
  --add-architecture) echo "$2" >>"$FAKE_ROOT/foreign"; echo "dpkg --add-architecture $2" >>"$FAKE_ROOT/log" ;;
  *) echo "fake dpkg: $*" >&2; exit 2 ;;
esac
"""
# Records the call; an install marks its packages installed (NAME:ARCH, amd64 by default).
FAKE_APT_GET = r"""#!/usr/bin/env bash
echo "apt-get $*" >>"$FAKE_ROOT/log"
if [ "${1:-}" = install ] || [[ " $* " == *" install "* ]]; then
  for a in "$@"; do
    case $a in -*|install) continue ;; esac
    n=${a%%:*}; arch=amd64
    if [[ $a == *:* ]]; then arch=${a#*:}; fi
    echo "$n $arch install ok installed" >>"$FAKE_ROOT/installed"
  done
fi
"""
FAKE_SUDO = '#!/usr/bin/env bash\nexec "$@"\n'


class Machine:
    def __init__(self, root, installed=()):
        self.root = root
        bin_dir = os.path.join(root, "bin")
        os.makedirs(bin_dir)
        for name, text in [("dpkg-query", FAKE_DPKG_QUERY), ("dpkg", FAKE_DPKG),
                           ("apt-get", FAKE_APT_GET), ("sudo", FAKE_SUDO)]:
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, 0o755)
        with open(os.path.join(root, "installed"), "w") as f:
            f.writelines(f"{line}\n" for line in installed)
        for name in ("foreign", "log"):
            open(os.path.join(root, name), "w").close()
        self.env = dict(os.environ, FAKE_ROOT=root, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                        ARENA_SETUP_FUZZ="0", ARENA_SETUP_BALANCE="0")

    def run(self, *command):
        r = subprocess.run(command, env=self.env, capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(f"{' '.join(command)} failed ({r.returncode}):\n{r.stdout}{r.stderr}")

    def log(self):
        with open(os.path.join(self.root, "log")) as f:
            return f.read().splitlines()

    def asked(self):
        """Every package apt-get was asked to install, in order."""
        out = []
        for line in self.log():
            words = line.split()
            if words[:2] == ["apt-get", "install"]:
                out += [w for w in words[2:] if not w.startswith("-")]
        return out


setup = os.path.join(scripts, "setup")
test_arm64 = os.path.join(scripts, "test-arm64")
# The packages the issue saw skipped, and the host tools test-arm64 stopped without.
ARM64_ALSO = ["librecast-dev", "libgtest-dev", "libgmock-dev", "libutf8proc-dev", "libsdl2-dev",
              "libsdl2-ttf-dev", "libsdl2-image-dev"]
HOST_TOOLS = ["cmake", "ninja-build", "g++", "pkg-config"]


def setup_list():
    """What setup asks for on a machine with nothing installed."""
    with tempfile.TemporaryDirectory() as root:
        m = Machine(root)
        m.run(setup)
        return m.asked()


failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}:\n  got  {got}\n  want {want}")


if case == "ArmCopiesLeaveTheNativePackagesMissing":
    everything = setup_list()
    for p in ARM64_ALSO + HOST_TOOLS:
        expect(f"setup lists {p}", p in everything, True)
    # test-arm64 ran first: the arm64 copies are there, the native ones not. An architecture-
    # independent package counts; one removed with its configuration left does not.
    installed = [f"{p} arm64 install ok installed" for p in ARM64_ALSO]
    for p in everything:
        if p in ARM64_ALSO:
            continue
        arch = "all" if p in ("nlohmann-json3-dev", "fonts-wqy-microhei") else "amd64"
        status = "deinstall ok config-files" if p == "xdotool" else "install ok installed"
        installed.append(f"{p} {arch} {status}")
    with tempfile.TemporaryDirectory() as root:
        m = Machine(root, installed)
        m.run(setup)
        expect("setup asks for", sorted(m.asked()), sorted(ARM64_ALSO + ["xdotool"]))
        expect("no architecture added", [l for l in m.log() if l.startswith("dpkg")], [])
        m.run(setup)
        expect("a second run asks for nothing more", len(m.asked()), len(ARM64_ALSO) + 1)
    with tempfile.TemporaryDirectory() as root:
        m = Machine(root, [f"{p} amd64 install ok installed" for p in everything])
        m.run(setup)
        expect("a machine with every native package", m.log(), [])

elif case == "EitherScriptFirstOnAFreshMachine":
    for order in ([setup, test_arm64], [test_arm64, setup]):
        with tempfile.TemporaryDirectory() as root:
            m = Machine(root)
            for script in order:
                m.run(script, "--install-only") if script == test_arm64 else m.run(script)
            asked = m.asked()
            name = " then ".join(os.path.basename(s) for s in order)
            for p in HOST_TOOLS + ARM64_ALSO:
                expect(f"{name}: {p} installed natively", p in asked, True)
            for p in ARM64_ALSO:
                expect(f"{name}: {p}:arm64 installed", p + ":arm64" in asked, True)
            expect(f"{name}: nothing asked for twice", len(asked), len(set(asked)))
            log = m.log()
            added = log.index("dpkg --add-architecture arm64") if "dpkg --add-architecture arm64" in log else len(log)
            first_arm64 = next((i for i, l in enumerate(log) if ":arm64" in l), -1)
            expect(f"{name}: arm64 added to dpkg before its packages", added < first_arm64, True)
            expect(f"{name}: apt-get update after adding it", "apt-get update -q" in log[added:first_arm64], True)

else:
    raise SystemExit(f"unknown case {case}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
