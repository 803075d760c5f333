#!/usr/bin/env python3
"""Reads check's CI reports as CI systems do, and prints what they found as one JSON line.

  ci_report_reader.py sarif SCHEMA LOG   validates the SARIF log against the SARIF 2.1.0 JSON
                                         schema (with its formats checked), then lists the
                                         results: rule id, level, path, base id, start line
  ci_report_reader.py junit REPORT       parses the JUnit XML with xml.etree and lists the
                                         suites' counts and each test case's failures

Exit status 0 when the report was read, 1 when it is invalid (the reason on standard error).
Needs python3-jsonschema (scripts/setup.sh --tests) for sarif.
"""

import json
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree


def path_of(uri):
    """The path a file URI or a relative reference names, its percent-escapes decoded."""
    return urllib.parse.unquote(urllib.parse.urlparse(uri).path) if uri else None


def read_sarif(schema_path, log_path):
    import jsonschema

    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    with open(log_path, encoding="utf-8") as log_file:
        log = json.load(log_file)
    validator = jsonschema.Draft4Validator(schema, format_checker=jsonschema.FormatChecker())
    errors = sorted(validator.iter_errors(log), key=lambda error: list(error.path))
    if errors:
        for error in errors:
            print(f"{log_path}: {'/'.join(map(str, error.path))}: {error.message}", file=sys.stderr)
        return None
    run = log["runs"][0]
    rules = run["tool"]["driver"]["rules"]
    results = []
    for result in run["results"]:
        location = result["locations"][0]["physicalLocation"]
        artifact = location["artifactLocation"]
        rule = rules[result["ruleIndex"]]
        results.append({
            "ruleId": result["ruleId"],
            "ruleOfIndex": rule["id"],
            "ruleDescription": rule["shortDescription"]["text"],
            "level": result["level"],
            "path": path_of(artifact["uri"]),
            "uriBaseId": artifact.get("uriBaseId"),
            "startLine": location.get("region", {}).get("startLine"),
        })
    return {
        "results": results,
        "basePath": path_of(run.get("originalUriBaseIds", {}).get("LIBRARY", {}).get("uri")),
        "notifications": len(run["invocations"][0]["toolExecutionNotifications"]),
    }


def read_junit(report_path):
    root = ElementTree.parse(report_path).getroot()
    if root.tag != "testsuites":
        print(f"{report_path}: the root is {root.tag}, not testsuites", file=sys.stderr)
        return None
    suites = []
    for suite in root.findall("testsuite"):
        cases = [{"name": case.get("name"),
                  "failures": [failure.get("type") for failure in case.findall("failure")],
                  "output": case.findtext("system-out") or ""}
                 for case in suite.findall("testcase")]
        suites.append({"tests": int(suite.get("tests")), "failures": int(suite.get("failures")),
                       "cases": cases})
    return {"tests": int(root.get("tests")), "failures": int(root.get("failures")),
            "suites": suites}


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "sarif":
        found = read_sarif(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "junit":
        found = read_junit(sys.argv[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    if found is None:
        return 1
    print(json.dumps(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
