/*
 * Turns the tags of a receipt into the bytes the printer's family expects. One table names the
 * tags and gives each a code. Simple tags are looked up in it and become a command, after which
 * the font, alignment and page-mode state is brought up to date; block tags become a command,
 * padded text or a changed setting. In both paths the command set in comandos_ first says whether
 * it supports the tag and may translate it itself, before the general rules here apply. Settings
 * and state live in the printer object, so a tag affects those translated after it and their order
 * matters.
 */
#include "devices/pos_printer.h"
#include "devices/pos_printer_tags_p.h"

#include "devices/device_log.h"
#include "devices/printer_image.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cstring>

// The tag language, in the order the help lists it. "Block" tags enclose content up to their
// closing tag; "<n>" and "</n>" by contrast are two separate simple tags.
const std::vector<TagImpressora>& VocabularioTags()
{
    // The code in the last column picks the branch that handles the tag, so a simple tag needs one
    // that comandoDaTag or atualizarEstadoFonte knows and a block tag one that traduzirTagBloco
    // knows. Several names may share a code: the barcode tags all carry CodBarras and are told
    // apart later by name. The slash is part of the name, so "</abre_gaveta>" and "<abre_gaveta>"
    // are unrelated entries.
    static const std::vector<TagImpressora> tags = {
        {"<e>", "Liga Expandido", false, TagPos::LigaExpandido},
        {"</e>", "Desliga Expandido", false, TagPos::DesligaExpandido},
        {"<a>", "Liga Altura Dupla", false, TagPos::LigaAlturaDupla},
        {"</a>", "Desliga Altura Dupla", false, TagPos::DesligaAlturaDupla},
        {"<n>", "Liga Negrito", false, TagPos::LigaNegrito},
        {"</n>", "Desliga Negrito", false, TagPos::DesligaNegrito},
        {"<s>", "Liga Sublinhado", false, TagPos::LigaSublinhado},
        {"</s>", "Desliga Sublinhado", false, TagPos::DesligaSublinhado},
        {"<c>", "Liga Condensado", false, TagPos::LigaCondensado},
        {"</c>", "Desliga Condensado", false, TagPos::DesligaCondensado},
        {"<i>", "Liga Italico", false, TagPos::LigaItalico},
        {"</i>", "Desliga Italico", false, TagPos::DesligaItalico},
        {"</fn>", "Fonte Normal", false, TagPos::FonteNormal},
        {"</fa>", "Liga Fonte Tipo A (normal)", false, TagPos::FonteA},
        {"</fb>", "Liga Fonte Tipo B (condensada)", false, TagPos::FonteB},
        {"<in>", "Liga Fonte Invertida (Fundo Preto)", false, TagPos::LigaInvertido},
        {"</in>", "Desliga Fonte Invertida", false, TagPos::DesligaInvertido},
        {"</ae>", "Liga Alinhamento a Esquerda", false, TagPos::AlinhadoEsquerda},
        {"</ce>", "Liga Alinhamento ao Centro", false, TagPos::AlinhadoCentro},
        {"</ad>", "Liga Alinhamento a Direita", false, TagPos::AlinhadoDireita},
        {"</linha_simples>", "Imprime Linha Simples", false, TagPos::LinhaSimples},
        {"</linha_dupla>", "Imprime Linha Dupla", false, TagPos::LinhaDupla},
        {"</pular_linhas>", "Pula N Linhas de acordo com propriedade do componente", false,
         TagPos::PularLinhas},
        {"</logo>", "Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)", false,
         TagPos::Logo},
        {"</corte>", "Efetua Corte, conforme configuração de \"TipoCorte\"", false, TagPos::Corte},
        {"</corte_parcial>", "Efetua Corte Parcial no Papel (não disponivel em alguns modelos)", false,
         TagPos::CorteParcial},
        {"</corte_total>", "Efetua Corte Total no papel", false, TagPos::CorteTotal},
        {"</abre_gaveta>", "Aciona a abertura da Gaveta de Dinheiro", false, TagPos::AbreGaveta},
        {"</beep>", "Emite um Beep na Impressora (não disponivel em alguns modelos)", false, TagPos::Beep},
        {"</zera>",
         "Reseta as configurações de Fonte Alinhamento.\nAjusta Página de Código e Espaço entre Linhas",
         false, TagPos::Zera},
        {"</lf>", "Pula para a própxima linha", false, TagPos::PuloDeLinha},
        {"</cr>", "Retorna para o Inicio da Linha", false, TagPos::RetornoDeCarro},
        {"</reset>", "Reseta as configurações de Fonte Alinhamento", false, TagPos::Reset},
        {"<ad>", "Texto Alinhado a Direita", true, TagPos::BlocoDireita},
        {"<ae>", "Texto Alinhado a Esquerda", true, TagPos::BlocoEsquerda},
        {"<ce>", "Texto Centralizado", true, TagPos::BlocoCentro},
        {"<ean8>", "Cod.Barras EAN8 - 7 numeros e 1 dig.verificador", true, TagPos::CodBarras},
        {"<ean13>", "Cod.Barras EAN13 - 12 numeros e 1 dig.verificador", true, TagPos::CodBarras},
        {"<std>", "Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre", true, TagPos::CodBarras},
        {"<inter>", "Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR", true,
         TagPos::CodBarras},
        {"<code11>", "Cod.Barras Code11 - apenas números, tamanho livre", true, TagPos::CodBarras},
        {"<code39>", "Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre", true,
         TagPos::CodBarras},
        {"<code93>", "Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre", true,
         TagPos::CodBarras},
        {"<code128>", "Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre", true,
         TagPos::CodBarras},
        {"<upca>", "Cod.Barras UPCA - 11 numeros e 1 dig.verificador", true, TagPos::CodBarras},
        {"<upce>", "Cod.Barras UPCE - 11 numeros e 1 dig.verificador", true, TagPos::CodBarras},
        {"<codabar>", "Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre", true,
         TagPos::CodBarras},
        {"<msi>", "Cod.Barra MSI - Apenas números, 1 dígito verificador", true, TagPos::CodBarras},
        {"<code128a>", "Cod.Barras Code128 - Subtipo A", true, TagPos::CodBarras},
        {"<code128b>", "Cod.Barras Code128 - Subtipo B (padrão) = <code128>", true, TagPos::CodBarras},
        {"<code128c>", "Cod.Barras Code128 - Subtipo C (informar valores em BCD)", true, TagPos::CodBarras},
        {"<qrcode>", "Cod.Barras QrCode", true, TagPos::QrCode},
        {"<abre_gaveta>", "Abertura de Gaveta Específica (1 ou 2)", true, TagPos::AbreGavetaNumero},
        {"<barra_mostrar>", "Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM", true,
         TagPos::BarraMostrar},
        {"<barra_largura>", "Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)", true,
         TagPos::BarraLargura},
        {"<barra_altura>", "Configura a Altura do Cod.Barras: 0 a 255. (0=default)", true,
         TagPos::BarraAltura},
        {"<qrcode>", "Imprime QRCode de acordo com \"ConfigQRCode\"", true, TagPos::QrCode},
        {"<qrcode_tipo>", "Configura o Tipo de QRCode: 1,2", true, TagPos::QrCodeTipo},
        {"<qrcode_largura>", "Configura a Largura do QRCode: 1 a 16", true, TagPos::QrCodeLargura},
        {"<qrcode_error>", "Configura o Error Level do QRCode: 0 a 3", true, TagPos::QrCodeError},
        {"<bmp>",
         "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art "
         "(0 e 1)",
         true, TagPos::Imagem},
        {"<mp>", "Liga Modo de Impressão em Página (em memória)", false, TagPos::LigaModoPagina},
        {"</mp>", "Desliga Modo de Impressão Página (em memória)", false, TagPos::DesligaModoPagina},
        {"</mp_imprimir>", "Comanda a Impressão da Página na memória", false, TagPos::ImprimePagina},
        {"<mp_direcao>",
         "Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo",
         true, TagPos::ModoPaginaDirecao},
        {"<mp_esquerda>", "Posição Inicial Horizontal Modo Página (Esquerda)", true,
         TagPos::ModoPaginaEsquerda},
        {"<mp_topo>", "Posição Inicial Vertical Modo Página (Topo)", true, TagPos::ModoPaginaTopo},
        {"<mp_largura>", "Largura da Região no Modo Página", true, TagPos::ModoPaginaLargura},
        {"<mp_altura>", "Altura da Região no Modo Página", true, TagPos::ModoPaginaAltura},
        {"<mp_espaco>", "Espaço entre Linhas na Região no Modo Página", true, TagPos::ModoPaginaEspaco},
        {"</mp_configurar>", "Envia a configuração de Coordenadas da Região e direção do Modo Página", false,
         TagPos::ModoPaginaConfigurar},
        {"<mp_pos>", "Define Posição X,Y no Modo Página", true, TagPos::ModoPaginaPosicao},
        {"<logo_imprimir>", "Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)", true,
         TagPos::LogoImprimir},
        {"<logo_kc1>", "Configura a posição KC1 do Logo a ser impresso. Ex: 0=48", true, TagPos::LogoKC1},
        {"<logo_kc2>", "Configura a posição KC2 do Logo a ser impresso. Ex: 1=49", true, TagPos::LogoKC2},
        {"<logo_fatorx>", "Configura o aumento Horizonal do Logo, de 1 a 4", true, TagPos::LogoFatorX},
        {"<logo_fatory>", "Configura o aumento Vertical do Logo, de 1 a 4", true, TagPos::LogoFatorY},
        {"<ignorar_tags>", "Ignora todas as Tags contidas no Bloco", true, TagPos::IgnorarTags},
    };
    return tags;
}

TagPos TagDoNome(const QByteArray& nome)
{
    // Built from the vocabulary on the first call and kept, so later lookups cost one hash access.
    // Names are compared byte for byte, brackets and letter case included.
    static const QHash<QByteArray, TagPos> porNome = [] {
        QHash<QByteArray, TagPos> mapa;
        // The first entry of a repeated name wins. "<qrcode>" is listed twice, with the same code
        // both times, so its lookup doesn't depend on which is kept.
        for (const TagImpressora& t : VocabularioTags())
            if (!mapa.contains(t.nome))
                mapa.insert(t.nome, t.tag);
        return mapa;
    }();
    // An unknown name gives Nenhuma, which the translators carry on with, since the command set
    // may still know the tag.
    return porNome.value(nome, TagPos::Nenhuma);
}

bool FonteDaTag(TagPos tag, FonteDeTag& fonte)
{
    // Pairs each font tag with the style it changes and whether it turns it on. Both comandoDaTag
    // and atualizarEstadoFonte read this table, so the bytes sent and the state recorded can't
    // disagree about a tag. Font A has no style of its own here: "</fa>" is ftFonteB turned off.
    // "</fn>" is absent because it resets several styles at once and is handled in the switches.
    static const std::pair<TagPos, FonteDeTag> fontes[] = {
        {TagPos::LigaExpandido, {ftExpandido, true}},
        {TagPos::DesligaExpandido, {ftExpandido, false}},
        {TagPos::LigaAlturaDupla, {ftAlturaDupla, true}},
        {TagPos::DesligaAlturaDupla, {ftAlturaDupla, false}},
        {TagPos::LigaNegrito, {ftNegrito, true}},
        {TagPos::DesligaNegrito, {ftNegrito, false}},
        {TagPos::LigaSublinhado, {ftSublinhado, true}},
        {TagPos::DesligaSublinhado, {ftSublinhado, false}},
        {TagPos::LigaCondensado, {ftCondensado, true}},
        {TagPos::DesligaCondensado, {ftCondensado, false}},
        {TagPos::LigaItalico, {ftItalico, true}},
        {TagPos::DesligaItalico, {ftItalico, false}},
        {TagPos::LigaInvertido, {ftInvertido, true}},
        {TagPos::DesligaInvertido, {ftInvertido, false}},
        {TagPos::FonteB, {ftFonteB, true}},
        {TagPos::FonteA, {ftFonteB, false}},
    };
    for (const auto& [qual, f] : fontes)
        if (qual == tag) {
            fonte = f;
            return true;
        }
    // fonte is left untouched here; callers take false to mean that the tag isn't a font switch
    // and go on to their own cases.
    return false;
}

// ---- tag translation -------------------------------------------------------------------------

namespace {

QByteArray SoDigitos(const QByteArray& texto)
{
    // Drops separators as well as letters: "789-12.3" becomes "789123". Text without digits gives
    // an empty result.
    QByteArray digitos;
    for (const char c : texto)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

QByteArray ZerosAEsquerda(const QByteArray& texto, int tamanho)
{
    // Text that is too long loses its end, not its start. For "<ean13>", where 12 digits are asked
    // for, "7891234567895" becomes "789123456789", so a check digit typed by the caller is
    // dropped.
    if (texto.size() >= tamanho)
        return texto.left(tamanho);
    // Short text is filled on the left: "123" at length 7 becomes "0000123", and empty text
    // becomes all zeros.
    return QByteArray(tamanho - texto.size(), '0') + texto;
}

QByteArray SoCaracteres(const QByteArray& texto, const char* aceitos)
{
    QByteArray resultado;
    // strchr also finds the terminator of the accepted list, so a zero byte in the content would
    // pass without the second test.
    for (const char c : texto)
        if (std::strchr(aceitos, c) && c != '\0')
            resultado += c;
    return resultado;
}

// The content of a barcode block as its symbology takes it.
QByteArray AjustarCodBarras(const QByteArray& tag, const QByteArray& conteudo)
{
    // Tags with no branch below, such as "<code128>", "<code128a>" and "<code128b>", keep their
    // content as written, apart from the length limit at the end.
    QByteArray codigo = conteudo;
    if (tag == "<upca>")
        codigo = ZerosAEsquerda(SoDigitos(conteudo), 11);
    else if (tag == "<ean13>")
        codigo = ZerosAEsquerda(SoDigitos(conteudo), 12);
    else if (tag == "<ean8>")
        codigo = ZerosAEsquerda(SoDigitos(conteudo), 7);
    else if (tag == "<upce>" || tag == "<code128c>" || tag == "<std>" || tag == "<code11>" || tag == "<msi>")
        codigo = SoDigitos(conteudo);
    else if (tag == "<inter>") {
        // Interleaved 2 of 5 encodes digits in pairs, so an odd count gets a leading zero: "12345"
        // becomes "012345".
        codigo = SoDigitos(conteudo);
        if (codigo.size() % 2)
            codigo.prepend('0');
    } else if (tag == "<code39>")
        codigo = SoCaracteres(conteudo, " $%*+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    else if (tag == "<code93>") {
        // Only bytes in the ASCII range are kept; accented letters, which take values of 128 and
        // above in the code pages, fall out.
        codigo.clear();
        for (const char c : conteudo)
            if (uchar(c) < 128)
                codigo += c;
    } else if (tag == "<codabar>")
        codigo = SoCaracteres(conteudo, "$+-./0123456789:ABCDabcd");
    // Applies to every symbology and keeps the length within what a single byte can hold.
    return codigo.left(255);
}

int InteiroDoConteudo(const QByteArray& conteudo, int padrao)
{
    // Empty text, text with other characters and numbers too large for an int all fail the
    // conversion and give the default: " 12 " is 12, while "12a" gives padrao.
    bool ok = false;
    const int n = conteudo.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

bool BooleanoDoConteudo(const QByteArray& conteudo, bool padrao)
{
    // Numbers are tried before words, so "0" is false and "2" is true. "TRUE" works because of the
    // lower-casing, and anything else, empty text included, gives the default.
    const QByteArray t = conteudo.trimmed().toLower();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n != 0;
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    return padrao;
}

QByteArray Repetir(char c, int vezes)
{
    return vezes > 0 ? QByteArray(vezes, c) : QByteArray();
}

} // namespace

QByteArray TZEDiPosPrinter::TraduzirTag(const QByteArray& tag)
{
    // The code is passed as an int because the private translators and the command set's support
    // check take it in that form.
    return traduzirTag(tag, int(TagDoNome(tag)));
}

QByteArray TZEDiPosPrinter::traduzirTag(const QByteArray& tag, int tagPos)
{
    // Leaves before the state is updated, so a style this family can't print is never recorded as
    // being on.
    if (comandos_->TagNaoSuportada(tag, tagPos))
        return {};
    QByteArray resultado;
    // The command set's own translation takes precedence; the general table is used only when it
    // declines.
    if (!comandos_->TraduzirTag(tag, resultado))
        resultado = comandoDaTag(tagPos);
    // Runs after the bytes are made, so the command is built against the state from before this
    // tag. It also runs when the command set did the translation, which keeps the state in step
    // either way.
    atualizarEstadoFonte(tagPos);
    // The test comes first so that the log text isn't built when nobody reads it.
    if (LogAtivo())
        RegistrarLog("TraduzirTag(" + QString::fromLatin1(tag) + ") -> " + TraduzirControles(resultado));
    return resultado;
}

QByteArray TZEDiPosPrinter::comandoDaTag(int tagPos)
{
    const TagPos qual = TagPos(tagPos);
    TZEDiPosPrinterClass& c = *comandos_;
    const TZEDiPosComandos& cmd = c.Comandos;
    // Font switches are settled here with one call, which is why they have no case in the switch
    // below.
    if (FonteDeTag fonte{}; FonteDaTag(qual, fonte))
        return c.ComandoFonte(TZEDiPosTipoFonte(fonte.tipo), fonte.ligar);
    switch (qual) {
    case TagPos::FonteNormal:
        return cmd.FonteNormal;
    case TagPos::AlinhadoEsquerda:
        return cmd.AlinhadoEsquerda;
    case TagPos::AlinhadoCentro:
        return cmd.AlinhadoCentro;
    case TagPos::AlinhadoDireita:
        return cmd.AlinhadoDireita;
    // Both rules are as long as ColunasFonteAtual says at this moment, so the state left by
    // earlier tags decides their length.
    case TagPos::LinhaSimples:
        return Repetir('-', ColunasFonteAtual());
    case TagPos::LinhaDupla:
        return Repetir('=', ColunasFonteAtual());
    case TagPos::PularLinhas:
        return c.ComandoPuloLinhas(LinhasEntreCupons);
    case TagPos::Logo:
        return ConfigLogo.IgnorarLogo ? QByteArray() : c.ComandoLogo();
    case TagPos::Corte:
    case TagPos::CorteParcial:
    case TagPos::CorteTotal: {
        // Only the plain "</corte>" looks at TipoCorte; the other two tags state the kind of cut
        // themselves.
        const bool parcial =
            qual == TagPos::CorteParcial || (qual == TagPos::Corte && TipoCorte == ctParcial);
        // With CortaPapel off the cut is empty but the feed below still happens: at the default
        // LinhasEntreCupons of 21, the tag gives the 21-line feed alone.
        const QByteArray corte = !CortaPapel ? QByteArray() : parcial ? cmd.CorteParcial : cmd.CorteTotal;
        // The feed has to come before the cut, so that the last printed lines are moved on before
        // the paper is divided.
        return c.ComandoPuloLinhas(LinhasEntreCupons) + corte;
    }
    case TagPos::AbreGaveta:
        return c.ComandoGaveta(1);
    case TagPos::Beep:
        return cmd.Beep;
    case TagPos::Zera:
        // The initialisation follows the reset, because a reset sent after it would undo what it
        // sets up. "</reset>" sends the first half only.
        return cmd.Zera + c.ComandoInicializa();
    case TagPos::PuloDeLinha:
        return c.ComandoPuloLinhas(1);
    case TagPos::RetornoDeCarro:
        return QByteArray("\x0D", 1);
    case TagPos::Reset:
        return cmd.Zera;
    case TagPos::LigaModoPagina:
        return cmd.LigaModoPagina;
    case TagPos::DesligaModoPagina:
        // The page is printed before the mode is left, so "</mp>" alone is enough to get the
        // composed page on paper.
        return cmd.ImprimePagina + cmd.DesligaModoPagina;
    case TagPos::ImprimePagina:
        return cmd.ImprimePagina;
    case TagPos::ModoPaginaConfigurar:
        return c.ComandoConfiguraModoPagina();
    // Reached by unknown names and by the codes of block tags, which produce no bytes when they
    // are used as simple tags.
    default:
        return {};
    }
}

// Records what the printer has been told, for the code that later reads FonteStatus, Alinhamento
// and ModoPaginaLigado. It sends nothing itself. Tags that change none of this state, such as cuts
// and feeds, fall through to the default.
void TZEDiPosPrinter::atualizarEstadoFonte(int tagPos)
{
    auto alterar = [this](TZEDiPosTipoFonte tipo, bool ligar) {
        if (ligar)
            FonteStatus.incluir(tipo);
        else
            FonteStatus.excluir(tipo);
    };
    // Removes the listed styles one at a time instead of assigning an empty set, so the members
    // not listed, ftNormal and ftFonteB, stay as they were.
    auto zerarFontes = [this] {
        for (TZEDiPosTipoFonte t :
             {ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftInvertido, ftItalico, ftAlturaDupla})
            FonteStatus.excluir(t);
    };
    const TagPos qual = TagPos(tagPos);
    if (FonteDeTag fonte{}; FonteDaTag(qual, fonte)) {
        alterar(TZEDiPosTipoFonte(fonte.tipo), fonte.ligar);
        return;
    }
    switch (qual) {
    case TagPos::AlinhadoEsquerda:
        Alinhamento = 0;
        break;
    case TagPos::AlinhadoCentro:
        Alinhamento = 1;
        break;
    case TagPos::AlinhadoDireita:
        Alinhamento = 2;
        break;
    case TagPos::LigaModoPagina:
        ModoPaginaLigado = true;
        break;
    case TagPos::DesligaModoPagina:
        ModoPaginaLigado = false;
        break;
    case TagPos::FonteNormal:
        // Drops every style, font B included, and keeps only ftNormal, and that only if it was
        // already in the set.
        FonteStatus = FonteStatus.contem(ftNormal) ? TZEDiPosFonteStatus{ftNormal} : TZEDiPosFonteStatus{};
        break;
    case TagPos::Zera:
        // The bytes of "</zera>" end with the initialisation sequence, so the printer counts as
        // initialised.
        Inicializada = true;
        zerarFontes();
        break;
    case TagPos::Reset:
        // "</reset>" sends the reset without the initialisation, so the flag is cleared to show
        // that the setup no longer holds.
        Inicializada = false;
        zerarFontes();
        break;
    default:
        break;
    }
}

QByteArray TZEDiPosPrinter::TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo)
{
    // A barcode block is known whatever the case its name is written in; the other blocks only
    // by their own name.
    const QByteArray minusculo = tag.toLower();
    // "<EAN13>" isn't found as written, but its lower-case form is a barcode, and that form is
    // passed on because the later steps compare names exactly. "<QRCODE>" fails the second test
    // and goes on under its own name with the code Nenhuma.
    if (TagDoNome(tag) == TagPos::Nenhuma && TagDoNome(minusculo) == TagPos::CodBarras)
        return traduzirTagBloco(minusculo, int(TagPos::CodBarras), conteudo);
    return traduzirTagBloco(tag, int(TagDoNome(tag)), conteudo);
}

QByteArray TZEDiPosPrinter::traduzirTagBloco(const QByteArray& tag, int tagPos, const QByteArray& conteudo)
{
    // Unlike an unsupported simple tag, which vanishes, an unsupported block leaves its content as
    // text, so the digits of a barcode can still be read on the receipt.
    if (comandos_->TagNaoSuportada(tag, tagPos))
        return conteudo;
    // Starts as the content itself, so the codes without a case below, such as IgnorarTags and
    // Nenhuma, return it unchanged. The cases that only store a setting must therefore clear it,
    // or the value would be printed.
    QByteArray resultado = conteudo;
    if (comandos_->TraduzirTagBloco(tag, conteudo, resultado))
        return resultado;
    TZEDiPosPrinterClass& c = *comandos_;
    // Widths in the three alignment blocks are counted in bytes of content against this number.
    // Longer content is cut to one line and never wrapped.
    const int colunas = ColunasFonteAtual();
    switch (TagPos(tagPos)) {
    case TagPos::BlocoDireita:
        // With 48 columns, "TOTAL" gets 43 spaces in front and ends at the right margin.
        resultado = conteudo.size() >= colunas ? conteudo.left(colunas)
                                               : QByteArray(colunas - conteudo.size(), ' ') + conteudo;
        break;
    case TagPos::BlocoEsquerda:
        resultado = conteudo.size() >= colunas ? conteudo.left(colunas)
                                               : conteudo + QByteArray(colunas - conteudo.size(), ' ');
        break;
    case TagPos::BlocoCentro:
        if (conteudo.size() >= colunas) {
            resultado = conteudo.left(colunas);
        } else {
            // The left half is rounded down and the right side takes what remains: 5 characters in
            // 48 columns get 21 spaces before and 22 after, which fills the line exactly.
            resultado = QByteArray(int((colunas - conteudo.size()) / 2), ' ') + conteudo;
            resultado += QByteArray(colunas - resultado.size(), ' ');
        }
        break;
    case TagPos::CodBarras:
        // The tag goes along with the adjusted content because the shared code CodBarras doesn't
        // say which symbology is meant.
        resultado = c.ComandoCodBarras(tag, AjustarCodBarras(tag, conteudo));
        break;
    case TagPos::QrCode:
        resultado = c.ComandoQrCode(conteudo);
        break;
    case TagPos::AbreGavetaNumero:
        // Content that isn't a number selects drawer 1.
        resultado = c.ComandoGaveta(InteiroDoConteudo(conteudo, 1));
        break;
    case TagPos::BarraMostrar:
        // As in most setting blocks below, the current value is passed as the default, so
        // unreadable content changes nothing. The new value stays in the printer object for later
        // tags.
        ConfigBarras.MostrarCodigo = BooleanoDoConteudo(conteudo, ConfigBarras.MostrarCodigo);
        resultado.clear();
        break;
    case TagPos::BarraLargura:
        ConfigBarras.LarguraLinha = InteiroDoConteudo(conteudo, ConfigBarras.LarguraLinha);
        resultado.clear();
        break;
    case TagPos::BarraAltura:
        ConfigBarras.Altura = InteiroDoConteudo(conteudo, ConfigBarras.Altura);
        resultado.clear();
        break;
    case TagPos::QrCodeTipo:
        // The setter limits the value to its range, so "5" here stores 2. The two other QR code
        // settings are limited the same way.
        ConfigQRCode.SetTipo(InteiroDoConteudo(conteudo, ConfigQRCode.Tipo()));
        resultado.clear();
        break;
    case TagPos::QrCodeLargura:
        ConfigQRCode.SetLarguraModulo(InteiroDoConteudo(conteudo, ConfigQRCode.LarguraModulo()));
        resultado.clear();
        break;
    case TagPos::QrCodeError:
        ConfigQRCode.SetErrorLevel(InteiroDoConteudo(conteudo, ConfigQRCode.ErrorLevel()));
        resultado.clear();
        break;
    case TagPos::Imagem:
        resultado = processarImagem(conteudo);
        break;
    case TagPos::ModoPaginaDirecao:
        // Clamped before the cast so that the enum only receives 0 to 3: "7" becomes 3. Unreadable
        // content selects 0 here instead of keeping the current direction.
        ConfigModoPagina.Direcao = TZEDiPosDirecao(std::clamp(InteiroDoConteudo(conteudo, 0), 0, 3));
        resultado.clear();
        break;
    case TagPos::ModoPaginaEsquerda:
        // The region's values are only stored. The command for them is requested when
        // "</mp_configurar>" is translated, so that tag belongs after them.
        ConfigModoPagina.Esquerda = InteiroDoConteudo(conteudo, ConfigModoPagina.Esquerda);
        resultado.clear();
        break;
    case TagPos::ModoPaginaTopo:
        ConfigModoPagina.Topo = InteiroDoConteudo(conteudo, ConfigModoPagina.Topo);
        resultado.clear();
        break;
    case TagPos::ModoPaginaLargura:
        ConfigModoPagina.Largura = InteiroDoConteudo(conteudo, ConfigModoPagina.Largura);
        resultado.clear();
        break;
    case TagPos::ModoPaginaAltura:
        ConfigModoPagina.Altura = InteiroDoConteudo(conteudo, ConfigModoPagina.Altura);
        resultado.clear();
        break;
    case TagPos::ModoPaginaEspaco:
        ConfigModoPagina.EspacoEntreLinhas =
            uint8_t(InteiroDoConteudo(conteudo, ConfigModoPagina.EspacoEntreLinhas));
        resultado.clear();
        break;
    case TagPos::ModoPaginaPosicao:
        resultado = processarPosicaoModoPagina(conteudo);
        break;
    case TagPos::LogoImprimir:
        // The tag says whether to print the logo while the field says whether to skip it, so both
        // the value and its default are inverted: "1" sets IgnorarLogo to false, and unreadable
        // content keeps it.
        ConfigLogo.IgnorarLogo = !BooleanoDoConteudo(conteudo, !ConfigLogo.IgnorarLogo);
        resultado.clear();
        break;
    case TagPos::LogoKC1:
        // The content is the code as a decimal number, not the character: "48" stores the key code
        // of the character 0.
        ConfigLogo.KeyCode1 = uint8_t(InteiroDoConteudo(conteudo, ConfigLogo.KeyCode1));
        resultado.clear();
        break;
    case TagPos::LogoKC2:
        ConfigLogo.KeyCode2 = uint8_t(InteiroDoConteudo(conteudo, ConfigLogo.KeyCode2));
        resultado.clear();
        break;
    case TagPos::LogoFatorX:
        ConfigLogo.FatorX = uint8_t(InteiroDoConteudo(conteudo, ConfigLogo.FatorX));
        resultado.clear();
        break;
    case TagPos::LogoFatorY:
        ConfigLogo.FatorY = uint8_t(InteiroDoConteudo(conteudo, ConfigLogo.FatorY));
        resultado.clear();
        break;
    default:
        break;
    }
    if (LogAtivo())
        RegistrarLog("TraduzirTagBloco(" + QString::fromLatin1(tag) + ", " + TraduzirControles(conteudo) +
                     ") -> " + TraduzirControles(resultado));
    return resultado;
}

QByteArray TZEDiPosPrinter::processarImagem(const QByteArray& bruto)
{
    // Line breaks around the content would otherwise spoil the base64 length test and the file
    // name.
    const QByteArray conteudo = bruto.trimmed();
    if (conteudo.isEmpty())
        return {};
    const QByteArray inicio = conteudo.left(10);
    // The first ten characters, or fewer if there are no more, decide whether this is a drawing.
    // This has to be tested before base64, because a drawing such as "0101" is also well-formed
    // base64.
    if (std::all_of(inicio.begin(), inicio.end(), [](char c) { return c == '0' || c == '1'; })) {
        QStringList desenho;
        for (QByteArray linha : conteudo.split('\n')) {
            // Trimming removes the carriage return of Windows line ends, and lines left empty
            // don't count as rows of the image.
            linha = linha.trimmed();
            if (!linha.isEmpty())
                desenho << QString::fromLatin1(linha);
        }
        QByteArray raster;
        int largura = 0, altura = 0;
        AscIIToRasterStr(desenho, raster, largura, altura);
        // A drawing that yields no raster prints nothing instead of sending an image command
        // without data.
        if (raster.isEmpty() || largura <= 0 || altura <= 0)
            return {};
        return comandos_->ComandoImprimirImagemRasterStr(raster, largura, altura);
    }
    // The length must be a multiple of four and every character in the base64 alphabet. "logo.bmp"
    // has eight characters but its dot fails the pattern, so it is taken as a path.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    if (conteudo.size() % 4 == 0 && base64.match(QString::fromLatin1(conteudo)).hasMatch())
        return comandos_->ComandoImagemStream(QByteArray::fromBase64(conteudo));
    const QString arquivo = QString::fromLocal8Bit(conteudo);
    // Whatever is neither a drawing nor base64 is taken as a path, so mistyped image data also
    // ends in this exception, which stops the translation and reaches the caller.
    if (!QFile::exists(arquivo))
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    return comandos_->ComandoImagemArquivo(arquivo);
}

QByteArray TZEDiPosPrinter::processarPosicaoModoPagina(const QByteArray& conteudo)
{
    // Splits at the first comma: "120,40" gives x 120 and y 40, and "120" alone gives y 0. A part
    // that isn't a whole number counts as 0, so in "1,2,3" the rest "2,3" makes y 0.
    const qsizetype virgula = conteudo.indexOf(',');
    const int x = InteiroDoConteudo(virgula < 0 ? conteudo : conteudo.left(virgula), 0);
    const int y = virgula < 0 ? 0 : InteiroDoConteudo(conteudo.mid(virgula + 1), 0);
    return comandos_->ComandoPosicionaModoPagina(x, y);
}
