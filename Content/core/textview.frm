<?xml version="1.0" encoding="utf-8"?>
<!-- The text field's default frame: nine pieces of "core/textview.tex"; the
     corners keep their size, the edges and the middle stretch. -->
<frame image="core/textview.tex">
  <top_left txarea="0,0,4,4"/>
  <top_middle txarea="4,0,8,4"/>
  <top_right txarea="8,0,12,4"/>
  <middle_left txarea="0,4,4,8"/>
  <middle_middle txarea="4,4,8,8"/>
  <middle_right txarea="8,4,12,8"/>
  <bottom_left txarea="0,8,4,12"/>
  <bottom_middle txarea="4,8,8,12"/>
  <bottom_right txarea="8,8,12,12"/>
</frame>
