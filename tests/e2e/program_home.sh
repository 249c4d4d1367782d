# Sourced by the end-to-end scripts: a throw-away home for one run of the
# program on a virtual X screen, removed when the script ends, and a settings
# file in which the install notice counts as sent, so the program reaches no
# network. Sets $scratch and $settings. Without xvfb-run the test is skipped.
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/Downloads" "$scratch/config/Quillmarsh" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
# The locale the program runs under: C.UTF-8 unless E2E_LOCALE names another,
# which must be installed (locale -a spells "de_DE.UTF-8" as "de_DE.utf8").
program_locale=${E2E_LOCALE:-C.UTF-8}
if [ -n "${E2E_LOCALE:-}" ] && ! locale -a 2>/dev/null | grep -qixF "$(echo "$E2E_LOCALE" | sed 's/UTF-8$/utf8/I')"; then
  echo "locale $E2E_LOCALE is not installed"; exit 77
fi
export LANG=$program_locale LC_ALL=$program_locale QT_QPA_PLATFORM=xcb
settings="$XDG_CONFIG_HOME/Quillmarsh/Corvanet.ini"
printf '[main]\ninstalled=45292\n' > "$settings"
