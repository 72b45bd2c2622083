/*
 * Builds the byte commands of a receipt printer by walking a family description and its parents.
 * The constructor copies the chain's plain data into the object, root first, so a derived family
 * overrides what it inherits. Hooks are instead looked up at each call, nearest family first, with
 * a fallback when no family has one. The printer object supplies the settings read here, such as
 * spacing, code page and font state, and carries out the status exchanges.
 */
#include "devices/command_set.h"

#include "devices/device_error.h"
#include "devices/pos_printer.h"
#include "devices/pos_printer_tags_p.h"
#include "devices/printer_image.h"

#include <QFile>
#include <QImage>

void TZEDiPosComandos::Limpar()
{
    *this = TZEDiPosComandos{};
    PuloDeLinha = QByteArray("\x0A", 1);
    PuloDePagina = QByteArray("\x0C", 1);
}

namespace {

// The families from the root down to this one.
std::vector<const DescricaoFamilia*> LinhagemDaFamilia(const DescricaoFamilia& familia)
{
    std::vector<const DescricaoFamilia*> linhagem;
    for (const DescricaoFamilia* f = &familia; f; f = f->pai)
        linhagem.insert(linhagem.begin(), f);
    return linhagem;
}

} // namespace

TZEDiPosPrinterClass::TZEDiPosPrinterClass(TZEDiPosPrinter* impressora, const DescricaoFamilia& familia)
    : PosPrinter(impressora), familia_(familia)
{
    Comandos.Limpar();
    NomeModelo = QString::fromLatin1(familia.nomeModelo);
    // A derived family is its parent's description changed: fields, tags and ratios in turn.
    for (const DescricaoFamilia* f : LinhagemDaFamilia(familia)) {
        // The explicit size keeps zero bytes inside a command, where a plain C string would end.
        for (const CampoComando& c : f->campos)
            Comandos.*c.campo = QByteArray(c.bytes.data(), qsizetype(c.bytes.size()));
        // Additions run before removals, so a tag that one family lists in both ends up supported,
        // and a child can restore a tag its parent excluded.
        for (const char* tag : f->tagsAdicionadas)
            NaoSuportarTag(tag);
        for (const char* tag : f->tagsRemovidas)
            SuportarTag(tag);
        if (f->razaoCondensada > 0)
            RazaoColunaFonte.Condensada = f->razaoCondensada;
    }
}

TZEDiPosPrinterClass::~TZEDiPosPrinterClass() = default;

// Finds the nearest non-null member from this family up to the root; it serves the hook pointers
// and the print-mode table alike.
template <typename Gancho> Gancho TZEDiPosPrinterClass::gancho(Gancho DescricaoFamilia::*membro) const
{
    for (const DescricaoFamilia* f = &familia_; f; f = f->pai)
        if (f->*membro)
            return f->*membro;
    return nullptr;
}

// The caller evaluates `padrao` before the lookup, so whatever builds it runs even when a hook
// answers. Its type must match the hook's return type exactly, as both deduce R.
template <typename R, typename... Parametros, typename... Argumentos>
R TZEDiPosPrinterClass::chamar(R (*DescricaoFamilia::*membro)(TZEDiPosPrinterClass&, Parametros...), R padrao,
                               Argumentos&&... argumentos)
{
    if (auto h = gancho(membro))
        return h(*this, std::forward<Argumentos>(argumentos)...);
    return padrao;
}

// Keeps the tag in two records: the set by name and a flag by code for quick lookup. A name whose
// code is zero or less goes in the set alone.
void TZEDiPosPrinterClass::NaoSuportarTag(const QByteArray& tag)
{
    tagsNaoSuportadas_.insert(tag);
    if (const int codigo = int(TagDoNome(tag)); codigo > 0) {
        if (naoSuportadaPorCodigo_.size() <= size_t(codigo))
            naoSuportadaPorCodigo_.resize(size_t(codigo) + 1);
        naoSuportadaPorCodigo_[size_t(codigo)] = true;
    }
}

// Must undo both records of NaoSuportarTag, or the two lookups of TagNaoSuportada would disagree.
// A code past the end was never flagged, so there is nothing to clear.
void TZEDiPosPrinterClass::SuportarTag(const QByteArray& tag)
{
    tagsNaoSuportadas_.remove(tag);
    if (const int codigo = int(TagDoNome(tag)); codigo > 0 && size_t(codigo) < naoSuportadaPorCodigo_.size())
        naoSuportadaPorCodigo_[size_t(codigo)] = false;
}

bool TZEDiPosPrinterClass::TagNaoSuportada(const QByteArray& tag, int codigo) const
{
    // Every barcode tag shares one code: those go by name.
    if (codigo > 0 && TagPos(codigo) != TagPos::CodBarras)
        return size_t(codigo) < naoSuportadaPorCodigo_.size() && naoSuportadaPorCodigo_[size_t(codigo)];
    return tagsNaoSuportadas_.contains(tag);
}

// Cleans the value before storing it: ": 1.02 " becomes "1.02". A value that ends up empty is not
// stored and leaves an earlier line for that name as it was.
void TZEDiPosPrinterClass::AdicionarInfo(const QString& nome, QString valor)
{
    valor = valor.trimmed();
    if (valor.startsWith(QLatin1Char(':')) || valor.startsWith(QLatin1Char('_')))
        valor = valor.mid(1).trimmed();
    if (valor.isEmpty())
        return;
    const QString prefixo = nome + QLatin1Char('=');
    for (QString& linha : InfoImpressora)
        if (linha.startsWith(prefixo)) {
            linha = prefixo + valor;
            return;
        }
    InfoImpressora << prefixo + valor;
}

void TZEDiPosPrinterClass::AdicionarInfoBool(const QString& nome, bool valor)
{
    AdicionarInfo(nome, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TZEDiPosPrinterClass::Info(const QString& nome) const
{
    const QString prefixo = nome + QLatin1Char('=');
    for (const QString& linha : InfoImpressora)
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size());
    return {};
}

// Outputs are reset first, so an empty path returns an empty raster and zero sizes without an
// error, while a missing or undecodable file throws.
void TZEDiPosPrinterClass::CarregarBMP(const QString& arquivo, QByteArray& raster, int& largura, int& altura)
{
    raster.clear();
    largura = altura = 0;
    if (arquivo.isEmpty())
        return;
    if (!QFile::exists(arquivo))
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    QImage imagem(arquivo);
    if (imagem.isNull())
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não é uma imagem").arg(arquivo));
    BitmapToRasterStr(imagem, true, 127, raster, largura, altura);
}

// An empty path doesn't stop here: the image hook is still called, with an empty raster and a size
// of 0 by 0.
QByteArray TZEDiPosPrinterClass::ComandoImagemArquivo(const QString& arquivo)
{
    QByteArray raster;
    int largura = 0, altura = 0;
    CarregarBMP(arquivo, raster, largura, altura);
    return ComandoImprimirImagemRasterStr(raster, largura, altura);
}

QByteArray TZEDiPosPrinterClass::ComandoImagemStream(const QByteArray& bmp)
{
    QByteArray raster;
    int largura = 0, altura = 0;
    BMPMonoToRasterStr(bmp, true, raster, largura, altura);
    return ComandoImprimirImagemRasterStr(raster, largura, altura);
}

void TZEDiPosPrinterClass::PreProcessar(QByteArray&) {}
void TZEDiPosPrinterClass::TrechoTexto(QByteArrayView) {}
void TZEDiPosPrinterClass::PosProcessar(QByteArray&) {}
bool TZEDiPosPrinterClass::TraduzirTag(const QByteArray&, QByteArray&)
{
    return false;
}
bool TZEDiPosPrinterClass::TraduzirTagBloco(const QByteArray&, const QByteArray&, QByteArray&)
{
    return false;
}

QByteArray TZEDiPosPrinterClass::ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo)
{
    return chamar(&DescricaoFamilia::codBarras, codigo, tag, codigo);
}

// The size check comes before the hook lookup, so it also binds families that print the content as
// text: 65532 bytes pass, 65533 throw.
QByteArray TZEDiPosPrinterClass::ComandoQrCode(const QByteArray& codigo)
{
    // Every family sends the length in two bytes, with a few command bytes added to it; a
    // length that wraps round would print the rest of the content as text and commands.
    if (codigo.size() > 0xFFFF - 3)
        throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
    return chamar(&DescricaoFamilia::qrCode, codigo, codigo);
}

QByteArray TZEDiPosPrinterClass::ComandoEspacoEntreLinhas(int espaco)
{
    if (espaco == 0)
        return Comandos.EspacoEntreLinhasPadrao;
    // Without a prefix the spacing byte would go out alone and be taken as text or as another
    // command.
    if (Comandos.EspacoEntreLinhas.isEmpty())
        return {};
    return Comandos.EspacoEntreLinhas + char(uint8_t(espaco));
}

QByteArray TZEDiPosPrinterClass::ComandoPaginaCodigo(TZEDiPosPaginaCodigo pagina)
{
    return chamar(&DescricaoFamilia::paginaCodigo, QByteArray(), pagina);
}

QByteArray TZEDiPosPrinterClass::ComandoGaveta(int numero)
{
    return chamar(&DescricaoFamilia::gaveta, QByteArray(), numero);
}

QByteArray TZEDiPosPrinterClass::InicializaBase()
{
    return ComandoEspacoEntreLinhas(PosPrinter->EspacoEntreLinhas) +
           ComandoPaginaCodigo(PosPrinter->PaginaDeCodigo);
}

// InicializaBase is the fallback, so a hook's result replaces it rather than adding to it; a hook
// that wants spacing and code page must include them itself.
QByteArray TZEDiPosPrinterClass::ComandoInicializa()
{
    return chamar(&DescricaoFamilia::inicializa, InicializaBase());
}

QByteArray TZEDiPosPrinterClass::ComandoPuloLinhas(int linhas)
{
    QByteArray pulo;
    for (int i = 0; i < linhas; ++i)
        pulo += ' ' + Comandos.PuloDeLinha;
    return pulo;
}

QByteArray TZEDiPosPrinterClass::ComandoFonte(TZEDiPosTipoFonte tipo, bool ligar)
{
    if (const ModoImpressao* modo = gancho(&DescricaoFamilia::modoImpressao);
        modo && modo->tipos.contem(tipo)) {
        // One print-mode byte for every font kind it covers: the state after this change.
        TZEDiPosFonteStatus fonte = PosPrinter->FonteStatus;
        // The change is applied to a local copy, so the printer's own font state is not altered
        // here.
        if (ligar)
            fonte.incluir(tipo);
        else
            fonte.excluir(tipo);
        uint8_t n = 0;
        // Each active kind that has a bit sets it: with bold on bit 3 and expanded on bit 5, both
        // active give 0x08 | 0x20 = 0x28. The byte replaces the whole mode, so kinds already on
        // must be included again.
        for (int t = ftNormal; t <= ftAlturaDupla; ++t)
            if (modo->bit[t] >= 0 && fonte.contem(TZEDiPosTipoFonte(t)))
                n |= uint8_t(1u << modo->bit[t]);
        QByteArray comando("\x1B\x21", 2);
        comando += char(n);
        if (fonte.contem(ftInvertido))
            comando += Comandos.LigaInvertido;
        if (modo->anexaItalico && fonte.contem(ftItalico))
            comando += Comandos.LigaItalico;
        return comando;
    }
    // Each font kind's two fields, on and off.
    using Campo = QByteArray TZEDiPosComandos::*;
    // Indexed by the font kind, so the rows must keep the enum's order. The first row has no
    // fields and makes that kind return nothing; font B turns off by selecting font A.
    static const std::pair<Campo, Campo> campos[] = {
        {nullptr, nullptr},
        {&TZEDiPosComandos::LigaCondensado, &TZEDiPosComandos::DesligaCondensado},
        {&TZEDiPosComandos::LigaExpandido, &TZEDiPosComandos::DesligaExpandido},
        {&TZEDiPosComandos::LigaNegrito, &TZEDiPosComandos::DesligaNegrito},
        {&TZEDiPosComandos::LigaSublinhado, &TZEDiPosComandos::DesligaSublinhado},
        {&TZEDiPosComandos::LigaInvertido, &TZEDiPosComandos::DesligaInvertido},
        {&TZEDiPosComandos::LigaItalico, &TZEDiPosComandos::DesligaItalico},
        {&TZEDiPosComandos::FonteB, &TZEDiPosComandos::FonteA},
        {&TZEDiPosComandos::LigaAlturaDupla, &TZEDiPosComandos::DesligaAlturaDupla},
    };
    const auto& [liga, desliga] = campos[tipo];
    if (!liga)
        return {};
    return Comandos.*(ligar ? liga : desliga);
}

QByteArray TZEDiPosPrinterClass::ComandoConfiguraModoPagina()
{
    return chamar(&DescricaoFamilia::configuraModoPagina, QByteArray());
}

QByteArray TZEDiPosPrinterClass::ComandoPosicionaModoPagina(int x, int y)
{
    return chamar(&DescricaoFamilia::posicionaModoPagina, QByteArray(), x, y);
}

QByteArray TZEDiPosPrinterClass::ComandoSelecionarCheque(bool lerMICR, int segundos)
{
    return chamar(&DescricaoFamilia::selecionarCheque, QByteArray(), lerMICR, segundos);
}

QByteArray TZEDiPosPrinterClass::ComandoEjetarCheque()
{
    return chamar(&DescricaoFamilia::ejetarCheque, QByteArray());
}

void TZEDiPosPrinterClass::Configurar()
{
    if (auto h = gancho(&DescricaoFamilia::configurar))
        h(*this);
}

// Adds to `status` without clearing it, so the caller's earlier entries stay. Standard exceptions
// from the exchanges, or from the activation before them, end here as stErroLeitura instead of
// reaching the caller.
void TZEDiPosPrinterClass::LerStatus(TZEDiPosPrinterStatus& status)
{
    const DescricaoFamilia* dona = nullptr;
    // The nearest family with a status list owns the whole reading: lists aren't merged, and the
    // activation flag comes from that same family, not from its parent.
    for (const DescricaoFamilia* f = &familia_; f && !dona; f = f->pai)
        if (f->status)
            dona = f;
    if (!dona)
        return;
    try {
        if (dona->ativarAntesDoStatus)
            PosPrinter->SetAtivo(true);
        for (const LeituraStatus& leitura : *dona->status) {
            if (leitura.soComCheque && PosPrinter->CaracteristicaCheque() != 1)
                continue;
            const QByteArray resposta = PosPrinter->TxRx(
                QByteArray(leitura.comando.data(), qsizetype(leitura.comando.size())), leitura.bytes);
            // Ends the loop through the handler below: statuses from earlier exchanges stay, later
            // exchanges are not sent.
            if (resposta.size() < leitura.minimo)
                throw EPosPrinterException(QStringLiteral("Leitura Status, retorno inválido"));
            // A rule for a byte beyond the answer is skipped. With mask 0x0C and value 0x0C, byte
            // 0x1E matches (0x1E & 0x0C = 0x0C) and 0x16 does not (0x04).
            for (const RegraStatus& regra : leitura.regras)
                if (regra.byte < resposta.size() &&
                    (uint8_t(resposta[regra.byte]) & regra.mascara) == regra.valor)
                    status.incluir(regra.status);
        }
    } catch (const std::exception&) {
        status.incluir(stErroLeitura);
    }
}

// Old lines are cleared here just when no hook exists; a hook has to manage InfoImpressora itself.
QString TZEDiPosPrinterClass::LerInfo()
{
    if (auto h = gancho(&DescricaoFamilia::lerInfo))
        return h(*this);
    InfoImpressora.clear();
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoLerCMC7(int segundos)
{
    return chamar(&DescricaoFamilia::comandoLerCMC7, QByteArray(), segundos);
}

QString TZEDiPosPrinterClass::LerCMC7()
{
    return chamar(&DescricaoFamilia::lerCMC7, QString());
}

QByteArray TZEDiPosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura,
                                                                int altura)
{
    return chamar(&DescricaoFamilia::imprimirImagem, QByteArray(), raster, largura, altura);
}

QByteArray TZEDiPosPrinterClass::ComandoLogo()
{
    return chamar(&DescricaoFamilia::logo, QByteArray());
}

QByteArray TZEDiPosPrinterClass::GravarLogoRasterStr(const QByteArray& raster, int largura, int altura)
{
    return chamar(&DescricaoFamilia::gravarLogo, QByteArray(), raster, largura, altura);
}

QByteArray TZEDiPosPrinterClass::ApagarLogo()
{
    return chamar(&DescricaoFamilia::apagarLogo, QByteArray());
}

void TZEDiPosPrinterClass::VerificarKeyCodes()
{
    if (auto h = gancho(&DescricaoFamilia::verificarKeyCodes))
        h(*this);
}
