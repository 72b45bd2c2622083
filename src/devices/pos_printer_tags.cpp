#include "devices/pos_printer.h"
#include "devices/pos_printer_tags_p.h"

#include <QHash>

// The tag language, in the order the help lists it. "Block" tags enclose content up to their
// closing tag; "<n>" and "</n>" by contrast are two separate simple tags.
const std::vector<TagImpressora>& VocabularioTags()
{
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
    static const QHash<QByteArray, TagPos> porNome = [] {
        QHash<QByteArray, TagPos> mapa;
        for (const TagImpressora& t : VocabularioTags())
            if (!mapa.contains(t.nome))
                mapa.insert(t.nome, t.tag);
        return mapa;
    }();
    return porNome.value(nome, TagPos::Nenhuma);
}

bool FonteDaTag(TagPos tag, FonteDeTag& fonte)
{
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
    return false;
}
