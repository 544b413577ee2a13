<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Body</name>
    <message>
        <source>Tarnic</source>
        <translation>Tarnic</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>グレー</translation>
    </message>
    <message>
        <source>Capture Region</source>
        <translation>領域取得</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Get Region Size on Shown Image&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;表示中の画像から領域の大きさを取得&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Set R.</source>
        <translation>領域設定</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Set Same Region on Shown Image&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;表示中の画像に同じ領域を設定&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Set S.</source>
        <translation>寸法設定</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Set Size of Region on Shown Image as Captured&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;表示中の画像の領域の大きさを取得した値に設定&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Quit Entire Program&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;プログラム全体を終了&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Calc</source>
        <translation>計算</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calculation Between Images&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;画像間の計算&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Get Some Information From Image(s)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;画像から情報を抽出&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Working at Line:</source>
        <translation>処理中の行:</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>経過時間</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[秒]</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copy Some Part of Image(s)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;画像の一部をコピー&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Composite (first 3 of Target A)</source>
        <translation>合成 (A選択の最初の3枚)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Generate Image Compositting 2 or 3 Images&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;2枚または3枚の画像を合成した画像を作成&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Pink XAFS</source>
        <translation>Pink XAFS</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Support Using Tarnic to Analyze Pink-XAFS Data&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;TarnicによるPink-XAFSデータ解析を支援&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>LCF A.</source>
        <translation>LCF解析</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Conduct LCF Analysis Among Selected Images (2D-XAFS analysis)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;選択した画像でLCF解析を実行 (2D-XAFS解析)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Save Selected Image(s) as Image or Data&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;選択した画像を画像またはデータとして保存&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Single(S1)</source>
        <translation>単一(S1)</translation>
    </message>
    <message>
        <source>Selected(A)</source>
        <translation>選択(A)</translation>
    </message>
    <message>
        <source>|</source>
        <translation>|</translation>
    </message>
    <message>
        <source>As Data</source>
        <translation>データとして</translation>
    </message>
    <message>
        <source>As Image</source>
        <translation>画像として</translation>
    </message>
    <message>
        <source>DCs of Body</source>
        <translation>Bodyの画像一覧</translation>
    </message>
    <message>
        <source>Load Img Data</source>
        <translation>画像データの読込</translation>
    </message>
    <message>
        <source>Save Img Data</source>
        <translation>画像データの保存</translation>
    </message>
</context>
<context>
    <name>DataCtrl</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>S1</source>
        <translation>S1</translation>
    </message>
    <message>
        <source>S2</source>
        <translation>S2</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Img Save</source>
        <translation>画像の保存</translation>
    </message>
    <message>
        <source>Del(%1, %2)</source>
        <translation>差(%1, %2)</translation>
    </message>
</context>
<context>
    <name>DataCtrls</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Show Imgs</source>
        <translation>画像を表示</translation>
    </message>
    <message>
        <source>%1 Images</source>
        <translation>%1 の画像</translation>
    </message>
</context>
<context>
    <name>ImgBase</name>
    <message>
        <source>Tarnic Image Base</source>
        <translation>Tarnic 画像ベース</translation>
    </message>
</context>
<context>
    <name>ImgDisp</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>グレー</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>登録</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Scale Reset</source>
        <translation>表示範囲リセット</translation>
    </message>
</context>
<context>
    <name>LCFReference</name>
    <message>
        <source>LCFReference</source>
        <translation>LCF参照スペクトル</translation>
    </message>
    <message>
        <source>  dE [eV]</source>
        <translation>  dE [eV]</translation>
    </message>
    <message>
        <source>dMut</source>
        <translation>dMut</translation>
    </message>
    <message>
        <source>at</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>[eV]  </source>
        <translation>[eV]  </translation>
    </message>
    <message>
        <source>Victreen</source>
        <translation>Victoreen</translation>
    </message>
    <message>
        <source>[%]  </source>
        <translation>[%]  </translation>
    </message>
    <message>
        <source>mut</source>
        <translation>mut</translation>
    </message>
</context>
<context>
    <name>LcfACtrl</name>
    <message>
        <source>LCFA Ctrl</source>
        <translation>LCFA 制御</translation>
    </message>
    <message>
        <source>Eng. [eV]</source>
        <translation>エネルギー [eV]</translation>
    </message>
</context>
<context>
    <name>PinkScanDisp</name>
    <message>
        <source>Pink Scan Disp</source>
        <translation>ピンクスキャン表示</translation>
    </message>
    <message>
        <source>Atom</source>
        <translation>原子</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>内殻</translation>
    </message>
    <message>
        <source>Abs Edge</source>
        <translation>吸収端</translation>
    </message>
    <message>
        <source>Stage Angle</source>
        <translation>ステージ角</translation>
    </message>
    <message>
        <source>C.A. Deg</source>
        <translation>現在角 [°]</translation>
    </message>
    <message>
        <source>Add Peak</source>
        <translation>ピーク追加</translation>
    </message>
</context>
<context>
    <name>XafsFileSelect</name>
    <message>
        <source>XAFS File Select</source>
        <translation>XAFSファイル選択</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Select XAFS File</source>
        <translation>XAFSファイルを選択</translation>
    </message>
</context>
</TS>
