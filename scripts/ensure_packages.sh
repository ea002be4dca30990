# Sourced by the scripts: installs what the build and the tests need from
# Debian's packages, once, when any of it is missing.
vorella_packages=(g++ cmake make libgtest-dev libbenchmark-dev tmux time
  libcli11-dev nlohmann-json3-dev libhowardhinnant-date-dev tzdata python3-icalendar)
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
