' A VBScript client of Torvik.OVDoors: VBScript passes its variables by reference
' (VT_BYREF|VT_VARIANT), so what the add-in writes back reaches the script's own variables. A
' script error ends the script host silently, so the test looks for the last line.
Option Explicit

Class Repository
End Class

Dim failures, addin, host, location, items
failures = ""
Sub Check(what, actual, expected)
  If actual <> expected Then failures = failures & what & ": got [" & actual & "], expected [" & expected & "]" & vbLf
End Sub

Set addin = CreateObject("Torvik.OVDoors")
Set host = New Repository

' The menu location is the host's variable: the add-in leaves it as it was, of its kind.
location = 5
items = addin.OV_GetMenuItems(host, location, "")
Check "submenu", items, "-DOORS"
Check "location's kind", TypeName(location), "Integer"
Check "location", location, 5

If failures = "" Then
  WScript.Echo "vbscript client: all checks passed"
Else
  WScript.Echo "FAILED: " & failures
End If
