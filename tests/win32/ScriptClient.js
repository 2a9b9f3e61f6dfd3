// An independent client of Torvik.OVDoors: Wine's script host creates the class by its ProgID
// and calls it by name, handing it a script object as the repository. A script error ends the
// script host silently, so the test looks for the last line.
var failures = [];
function check(what, actual, expected) {
  if (actual !== expected) failures.push(what + ": got [" + actual + "], expected [" + expected + "]");
}
function hex(number) { return (number >>> 0).toString(16); }

var output = [];
var repository = {
  BuildNumber: 900,
  SelectedPackage: null,
  AddOutputTab: function (name) {},
  WriteOutput: function (tab, line, id) { output.push(tab + ": " + line); }
};
var addin = new ActiveXObject("Torvik.OVDoors");

check("ov_connect", addin.ov_connect(repository), "Vell");
check("OV_GETMENUITEMS", addin.OV_GETMENUITEMS(repository, "", ""), "-DOORS");
addin.OV_OnPostInitialized(repository);
check("greeting", output.join("|"), "DOORS: Quenrow Initialized.");
check("Vell_GetProperty", addin.Vell_GetProperty(repository, "", "HiddenMenus"), 7);

try {
  addin.OV_Connect();
  failures.push("OV_Connect without its argument succeeded");
} catch (error) {
  check("missing argument", hex(error.number), "8002000e");
}
try {
  addin.OV_OnPostInitialized({ BuildNumber: 900 });
  failures.push("a repository without AddOutputTab was accepted");
} catch (error) {
  // The script engine answers an unknown name either way.
  check("missing member", hex(error.number) === "80020006" || hex(error.number) === "80020003", true);
  check("missing member named", error.description.indexOf("AddOutputTab") >= 0, true);
}

for (var i = 0; i < failures.length; i++) WScript.Echo("FAILED: " + failures[i]);
if (failures.length === 0) WScript.Echo("script client: all checks passed");
