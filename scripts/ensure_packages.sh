# Sourced by the scripts: installs Debian's packages that are missing, once.
# Set vorella_package_set before sourcing it:
#   build    what the programs need to build (scripts/start.sh);
#   test     that and what the tests and benchmarks need (scripts/test.sh,
#            and the default);
#   package  that and what building and checking the Debian package needs
#            (scripts/package.sh).
# One package name to a line.

# The compiler and build tools, and the libraries the programs link.
vorella_build_packages=(
  g++
  cmake
  make
  liberfa-dev
  libcli11-dev
  nlohmann-json3-dev
  libabsl-dev
  tzdata
  libboost-dev
)

# The test and benchmark libraries, the tools the tests drive, and the
# independent references they compare with.
vorella_test_packages=(
  libgtest-dev
  libbenchmark-dev
  tmux
  time
  mandoc
  python3-ephem
  python3-icalendar
  python3-dateutil
  hebcal
  chromium-headless-shell
  poppler-utils
  fonts-dejavu-core
  fonts-liberation
  chromium
  chromium-driver
  python3-selenium
  wrk
)

# Building the Debian package with CPack and checking it.
vorella_package_packages=(
  dpkg-dev
  file
  lintian
)

vorella_packages=("${vorella_build_packages[@]}")
case "${vorella_package_set:-test}" in
  build) ;;
  test) vorella_packages+=("${vorella_test_packages[@]}") ;;
  package) vorella_packages+=("${vorella_package_packages[@]}") ;;
  *) echo "ensure_packages.sh: unknown package set '${vorella_package_set}'" >&2; exit 1 ;;
esac

vorella_missing=()
for package in "${vorella_packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || vorella_missing+=("$package")
done
if [ ${#vorella_missing[@]} -gt 0 ]; then
  echo "Installing: ${vorella_missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${vorella_missing[@]}"
fi
