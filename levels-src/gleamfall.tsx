<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="gleamfall" tilewidth="128" tileheight="128" tilecount="20" columns="0">
 <grid orientation="orthogonal" width="1" height="1" />
 <tile id="0">
  <properties>
   <property name="itemId" type="int" value="0" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/red.svg" />
 </tile>
 <tile id="1">
  <properties>
   <property name="itemId" type="int" value="1" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/green.svg" />
 </tile>
 <tile id="2">
  <properties>
   <property name="itemId" type="int" value="2" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/blue.svg" />
 </tile>
 <tile id="3">
  <properties>
   <property name="itemId" type="int" value="3" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/yellow.svg" />
 </tile>
 <tile id="4">
  <properties>
   <property name="itemId" type="int" value="4" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/purple.svg" />
 </tile>
 <tile id="8">
  <properties>
   <property name="itemId" type="int" value="8" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/coin.svg" />
 </tile>
 <tile id="10">
  <properties>
   <property name="itemId" type="int" value="10" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/crate.svg" />
 </tile>
 <tile id="11">
  <properties>
   <property name="itemId" type="int" value="11" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/stone.svg" />
 </tile>
 <tile id="12">
  <properties>
   <property name="itemId" type="int" value="12" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/egg.svg" />
 </tile>
 <tile id="13">
  <properties>
   <property name="itemId" type="int" value="13" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/gold_bird.svg" />
 </tile>
 <tile id="20">
  <properties>
   <property name="itemId" type="int" value="20" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/stone_cover.svg" />
 </tile>
 <tile id="30">
  <properties>
   <property name="itemId" type="int" value="30" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/light_grass.svg" />
 </tile>
 <tile id="31">
  <properties>
   <property name="itemId" type="int" value="31" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/dark_grass.svg" />
 </tile>
 <tile id="40">
  <properties>
   <property name="itemId" type="int" value="40" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/mail_box.svg" />
 </tile>
 <tile id="50">
  <properties>
   <property name="itemId" type="int" value="50" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/acorn.svg" />
 </tile>
 <tile id="60">
  <properties>
   <property name="itemId" type="int" value="60" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/items/event_crystal.svg" />
 </tile>
 <tile id="200">
  <properties>
   <property name="cellType" value="NORMAL" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/authoring/normal.svg" />
 </tile>
 <tile id="201">
  <properties>
   <property name="cellType" value="SPAWNER" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/authoring/spawner.svg" />
 </tile>
 <tile id="202">
  <properties>
   <property name="cellType" value="BLANK" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/authoring/blank.svg" />
 </tile>
 <tile id="203">
  <properties>
   <property name="cellType" value="SHIFTER" />
  </properties>
  <image width="128" height="128" source="../assets/sprites/authoring/shifter.svg" />
 </tile>
</tileset>
