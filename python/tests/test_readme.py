# The README's Python session, run as a doctest: every line it shows is what the module writes.
import doctest
import pathlib

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"
MARKER = "<!-- python-session:"


def session():
    lines = README.read_text(encoding="utf-8").splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith(MARKER))
    assert lines[start + 1] == "```pycon", "the session's block must follow its marker"
    end = lines.index("```", start + 2)
    return "\n".join(lines[start + 2:end]) + "\n"


def test_the_readme_session_runs_as_shown():
    test = doctest.DocTestParser().get_doctest(session(), {}, "README.md", str(README), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.failures == 0 and runner.tries > 5
