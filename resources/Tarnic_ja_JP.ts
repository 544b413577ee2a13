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
    <message>
        <source>LCFA %1</source>
        <translation>LCF解析 %1</translation>
    </message>
</context>
<context>
    <name>CalcCtrl</name>
    <message>
        <source>Calc. Ctrl</source>
        <translation>計算制御</translation>
    </message>
    <message>
        <source>Numerator(s)</source>
        <translation>分子</translation>
    </message>
    <message>
        <source>Sel. by A</source>
        <translation>Aで選択</translation>
    </message>
    <message>
        <source>Denominator(s)</source>
        <translation>分母</translation>
    </message>
    <message>
        <source>Sel. by B</source>
        <translation>Bで選択</translation>
    </message>
    <message>
        <source>Neg.</source>
        <translation>符号反転</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>対数</translation>
    </message>
    <message>
        <source>Gen</source>
        <translation>生成</translation>
    </message>
</context>
<context>
    <name>CompositeCtrl</name>
    <message>
        <source>Composite</source>
        <translation>合成</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Show Img</source>
        <translation>画像表示</translation>
    </message>
    <message>
        <source>BG Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>RG</source>
        <translation>RG</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Composite Img Save</source>
        <translation>合成画像の保存</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CompositeItem</name>
    <message>
        <source>Composite Item</source>
        <translation>合成チャンネル</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
</context>
<context>
    <name>CopyCtrl</name>
    <message>
        <source>Copy Control</source>
        <translation>コピー制御</translation>
    </message>
    <message>
        <source>Simple Copy (from Selected Region of S1)</source>
        <translation>単純コピー (S1の選択領域から)</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>サイズ変更</translation>
    </message>
    <message>
        <source>Around Peaks of S1 (Region in S2)</source>
        <translation>S1のピーク周辺 (S2の領域)</translation>
    </message>
    <message>
        <source>Reference Peak</source>
        <translation>基準ピーク</translation>
    </message>
    <message>
        <source>Exclude Peaks</source>
        <translation>除外ピーク</translation>
    </message>
    <message>
        <source>Gen. S2 copy w. Regions</source>
        <translation>領域付きS2コピー生成</translation>
    </message>
    <message>
        <source>Save Order</source>
        <translation>並び順</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Both(H First)</source>
        <translation>両方(H優先)</translation>
    </message>
    <message>
        <source>Both(V First)</source>
        <translation>両方(V優先)</translation>
    </message>
    <message>
        <source>L-&gt;R</source>
        <translation>左→右</translation>
    </message>
    <message>
        <source>R-&gt;L</source>
        <translation>右→左</translation>
    </message>
    <message>
        <source>T-&gt;B</source>
        <translation>上→下</translation>
    </message>
    <message>
        <source>B-&gt;T</source>
        <translation>下→上</translation>
    </message>
    <message>
        <source>In Regions in S1 From S2 (Sort Order should be selected in &quot;Around Peaks&quot;)</source>
        <translation>S1の領域内をS2からコピー (並び順は「S1のピーク周辺」で選択)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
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
        <translation>画像表示</translation>
    </message>
    <message>
        <source>%1 Images</source>
        <translation>%1 の画像</translation>
    </message>
</context>
<context>
    <name>FilterCtrl</name>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Adaptive Threshold (AT)</source>
        <translation>適応しきい値 (AT)</translation>
    </message>
    <message>
        <source>Target: S1</source>
        <translation>対象: S1</translation>
    </message>
    <message>
        <source>Moving Avr. (MA)</source>
        <translation>移動平均 (MA)</translation>
    </message>
    <message>
        <source>Pattern Matching (PM)</source>
        <translation>パターン照合 (PM)</translation>
    </message>
    <message>
        <source>CosTh</source>
        <translation>CosTh</translation>
    </message>
    <message>
        <source>ArcCosTh</source>
        <translation>ArcCosTh</translation>
    </message>
    <message>
        <source>Exec2</source>
        <translation>実行2</translation>
    </message>
    <message>
        <source>Exec5</source>
        <translation>実行5</translation>
    </message>
    <message>
        <source>Find Peaks (P+/-)</source>
        <translation>ピーク検出 (P+/-)</translation>
    </message>
    <message>
        <source>Exc. R [pix]</source>
        <translation>除外半径 [pix]</translation>
    </message>
    <message>
        <source>Num:</source>
        <translation>個数:</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>on Img</source>
        <translation>画像上</translation>
    </message>
    <message>
        <source>Find Peak Areas (PA+/-)</source>
        <translation>ピーク領域検出 (PA+/-)</translation>
    </message>
    <message>
        <source>Find Conc. Areas (B+/-)</source>
        <translation>濃集領域検出 (B+/-)</translation>
    </message>
    <message>
        <source>Pattern Matching in CA (PMiCA)</source>
        <translation>濃集領域内照合 (PMiCA)</translation>
    </message>
    <message>
        <source>Target: S1/S2</source>
        <translation>対象: S1/S2</translation>
    </message>
    <message>
        <source>CA Matching (CAM)</source>
        <translation>濃集領域照合 (CAM)</translation>
    </message>
    <message>
        <source>Target: S1/S2/A</source>
        <translation>対象: S1/S2/A</translation>
    </message>
    <message>
        <source>Compare Peaks (CP)</source>
        <translation>ピーク比較 (CP)</translation>
    </message>
    <message>
        <source>Target: A</source>
        <translation>対象: A</translation>
    </message>
    <message>
        <source>on Img S1</source>
        <translation>S1 画像上</translation>
    </message>
</context>
<context>
    <name>FindCACtrl</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Min.A [pix]</source>
        <translation>最小面積 [pix]</translation>
    </message>
    <message>
        <source>Th. [%]</source>
        <translation>しきい値 [%]</translation>
    </message>
    <message>
        <source>BB</source>
        <translation>BB</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>塗りつぶし</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>on Img</source>
        <translation>画像上</translation>
    </message>
</context>
<context>
    <name>FindConcAreasF</name>
    <message>
        <source>BAreas(%1)</source>
        <translation>CAreas(%1)</translation>
    </message>
    <message>
        <source>%1: CAs(%2)</source>
        <translation>%1:CAs(%2)</translation>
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
    <name>LcfA</name>
    <message>
        <source>LCF Analysis</source>
        <translation>LCF解析</translation>
    </message>
    <message>
        <source>Delete Me</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Load Pink Scan</source>
        <translation>ピンクスキャン読込</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>Show P.S.</source>
        <translation>P.S.表示</translation>
    </message>
    <message>
        <source>Save PinkD</source>
        <translation>PinkD保存</translation>
    </message>
    <message>
        <source>Add Ref.</source>
        <translation>参照追加</translation>
    </message>
    <message>
        <source>Exec Analysis</source>
        <translation>解析実行</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Int. Range</source>
        <translation>積算範囲</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>A. Step</source>
        <translation>解析間隔</translation>
    </message>
    <message>
        <source>Color Range: </source>
        <translation>色範囲: </translation>
    </message>
    <message>
        <source>dMut</source>
        <translation>dMut</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Sel Dir</source>
        <translation>フォルダ選択</translation>
    </message>
    <message>
        <source>Base Name</source>
        <translation>ベース名</translation>
    </message>
    <message>
        <source>in Each Dir</source>
        <translation>種類別フォルダ</translation>
    </message>
    <message>
        <source>Save Results Dir</source>
        <translation>結果の保存先フォルダ</translation>
    </message>
    <message>
        <source>DCs of LCFA</source>
        <translation>LCFAの画像一覧</translation>
    </message>
    <message>
        <source>Load Pink Scan File</source>
        <translation>ピンクスキャンファイルの読込</translation>
    </message>
    <message>
        <source>Save Pink Diff File</source>
        <translation>ピンク差分ファイルの保存</translation>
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
    <name>MatchingF</name>
    <message>
        <source>%1: PM</source>
        <translation>%1: PM</translation>
    </message>
</context>
<context>
    <name>MovingAvrF</name>
    <message>
        <source>%1: MA(%2,%3)</source>
        <translation>%1: MA(%2,%3)</translation>
    </message>
</context>
<context>
    <name>PXCtrl</name>
    <message>
        <source>Pink XAFS Ctrl</source>
        <translation>Pink XAFS 制御</translation>
    </message>
    <message>
        <source>2D</source>
        <translation>2D</translation>
    </message>
    <message>
        <source>CT</source>
        <translation>CT</translation>
    </message>
    <message>
        <source>I1 Files</source>
        <translation>I1ファイル</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select I1 Files for Pink-XAFS&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Pink-XAFS用のI1ファイルを選択&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Selected I1 Files&lt;/p&gt;&lt;p&gt;Analysis will Start From Shown File&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;選択したI1ファイル&lt;/p&gt;&lt;p&gt;表示中のファイルから解析を開始&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clr.</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Currently Shown File No.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;表示中のファイル番号&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Select Step of Analysis&lt;/p&gt;&lt;p&gt;(1: all, 2:evely 2 images, 3,...)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;解析の間隔を選択&lt;/p&gt;&lt;p&gt;(1: 全て, 2: 2枚ごと, 3,...)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>I0 File</source>
        <translation>I0ファイル</translation>
    </message>
    <message>
        <source>Do CAM</source>
        <translation>CAM実行</translation>
    </message>
    <message>
        <source>I0 CA File</source>
        <translation>I0 CAファイル</translation>
    </message>
    <message>
        <source>Find CA Cond</source>
        <translation>CA検出条件</translation>
    </message>
    <message>
        <source>CT Files</source>
        <translation>CTファイル</translation>
    </message>
    <message>
        <source>Range in File No. (1, 2, 3...)</source>
        <translation>ファイル番号の範囲 (1, 2, 3...)</translation>
    </message>
    <message>
        <source>From</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>To</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Sline No. of the 1st File</source>
        <translation>最初のファイルのスライス番号</translation>
    </message>
    <message>
        <source>Mask File</source>
        <translation>マスクファイル</translation>
    </message>
    <message>
        <source>Pink Scan</source>
        <translation>ピンクスキャン</translation>
    </message>
    <message>
        <source>Atom</source>
        <translation>元素</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>内殻</translation>
    </message>
    <message>
        <source>Stage Angle</source>
        <translation>ステージ角度</translation>
    </message>
    <message>
        <source>Add Ref</source>
        <translation>参照追加</translation>
    </message>
    <message>
        <source>LCF Conditions</source>
        <translation>LCF条件</translation>
    </message>
    <message>
        <source>Int. Range</source>
        <translation>積算範囲</translation>
    </message>
    <message>
        <source>A. Step</source>
        <translation>解析間隔</translation>
    </message>
    <message>
        <source>Color Range: </source>
        <translation>色範囲: </translation>
    </message>
    <message>
        <source>dMut</source>
        <translation>dMut</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>Out Put</source>
        <translation>出力先</translation>
    </message>
    <message>
        <source>Base Name</source>
        <translation>ベース名</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>in Each Dir</source>
        <translation>種類別フォルダ</translation>
    </message>
    <message>
        <source>Exec</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>単独</translation>
    </message>
    <message>
        <source>Remove LcfA</source>
        <translation>LcfA削除</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>Load Setup</source>
        <translation>設定の読込</translation>
    </message>
    <message>
        <source>Save Setup</source>
        <translation>設定の保存</translation>
    </message>
    <message>
        <source>I1 files</source>
        <translation>I1ファイル</translation>
    </message>
    <message>
        <source>I0 file</source>
        <translation>I0ファイル</translation>
    </message>
    <message>
        <source>Mask file</source>
        <translation>マスクファイル</translation>
    </message>
    <message>
        <source>I0 CA file</source>
        <translation>I0 CAファイル</translation>
    </message>
    <message>
        <source>Pink Scan File</source>
        <translation>ピンクスキャンファイル</translation>
    </message>
    <message>
        <source>Pink-XAFS Save dir</source>
        <translation>Pink-XAFS保存先フォルダ</translation>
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
        <translation>元素</translation>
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
        <translation>ステージ角度</translation>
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
    <name>RelationDispCtrl</name>
    <message>
        <source>Relation Disp Ctrl</source>
        <translation>相関表示制御</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Select Region</source>
        <translation>領域選択</translation>
    </message>
    <message>
        <source>No</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Sector (w :</source>
        <translation>扇形 (幅 :</translation>
    </message>
    <message>
        <source>[deg])</source>
        <translation>[度])</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>%1 表示</translation>
    </message>
    <message>
        <source>Relation %1</source>
        <translation>相関 %1</translation>
    </message>
    <message>
        <source>Relation [%1]-[%2]</source>
        <translation>相関 [%1]-[%2]</translation>
    </message>
</context>
<context>
    <name>RelationDispCtrlOptions</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Histgram</source>
        <translation>ヒストグラム</translation>
    </message>
    <message>
        <source>ReDraw</source>
        <translation>再描画</translation>
    </message>
    <message>
        <source>Kernel HW</source>
        <translation>カーネル半幅</translation>
    </message>
    <message>
        <source>Boundary Value</source>
        <translation>境界値</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;MaxV := Peak Value of Histgram&lt;/p&gt;&lt;p&gt;V : Value of Histgram at a Point&lt;/p&gt;&lt;p&gt;C := Max Color Value (Typically 255)&lt;/p&gt;&lt;p&gt;R: = &amp;quot;Color Max. Range&amp;quot;&lt;/p&gt;&lt;p&gt;Color value c at a Point is calculated as :&lt;/p&gt;&lt;p&gt;c := V / ( MaxV * R ) * C ( if c &amp;gt; C =&amp;gt; c = C )W&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;MaxV := ヒストグラムのピーク値&lt;/p&gt;&lt;p&gt;V : ある点のヒストグラム値&lt;/p&gt;&lt;p&gt;C := 色の最大値 (通常 255)&lt;/p&gt;&lt;p&gt;R: = &amp;quot;色最大範囲&amp;quot;&lt;/p&gt;&lt;p&gt;ある点の色の値 c は次で計算されます :&lt;/p&gt;&lt;p&gt;c := V / ( MaxV * R ) * C ( c &amp;gt; C なら c = C )&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Color Max. Range</source>
        <translation>色最大範囲</translation>
    </message>
</context>
<context>
    <name>WinSizeSet</name>
    <message>
        <source>Win Size Set</source>
        <translation>窓サイズ設定</translation>
    </message>
    <message>
        <source>Window Half Width</source>
        <translation>窓の半幅</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Pix</source>
        <translation>Pix</translation>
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
