# The Python sessions of the README and of the module's README, each run as a doctest: every line
# they show is what the module writes.
import doctest
import pathlib

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
MARKER = "<!-- python-session:"
# Each document, and the fewest examples its sessions hold: a session cut short fails too.
DOCUMENTS = {"README.md": 3, "python/README.md": 6}


def sessions(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    for start, line in enumerate(lines):
        if line.startswith(MARKER):
            assert lines[start + 1] == "```pycon", "the session's block must follow its marker"
            end = lines.index("```", start + 2)
            yield start + 2, "\n".join(lines[start + 2:end]) + "\n"


@pytest.mark.parametrize("document", sorted(DOCUMENTS))
def test_the_readme_sessions_run_as_shown(document):
    path = ROOT / document
    found = list(sessions(path))
    assert found, f"no python-session marker in {document}"
    tries = 0
    for first_line, text in found:
        test = doctest.DocTestParser().get_doctest(text, {}, document, str(path), first_line)
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        runner.run(test)
        assert runner.failures == 0
        # Every prompt is an example that ran: none was taken for output.
        assert runner.tries == text.count("\n>>> ") + text.startswith(">>> ")
        tries += runner.tries
    assert tries >= DOCUMENTS[document]
