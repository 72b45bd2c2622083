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
        for (const CampoComando& c : f->campos)
            Comandos.*c.campo = QByteArray(c.bytes.data(), qsizetype(c.bytes.size()));
        for (const char* tag : f->tagsAdicionadas)
            NaoSuportarTag(tag);
        for (const char* tag : f->tagsRemovidas)
            SuportarTag(tag);
        if (f->razaoCondensada > 0)
            RazaoColunaFonte.Condensada = f->razaoCondensada;
    }
}

TZEDiPosPrinterClass::~TZEDiPosPrinterClass() = default;

template <typename Gancho> Gancho TZEDiPosPrinterClass::gancho(Gancho DescricaoFamilia::*membro) const
{
    for (const DescricaoFamilia* f = &familia_; f; f = f->pai)
        if (f->*membro)
            return f->*membro;
    return nullptr;
}

void TZEDiPosPrinterClass::NaoSuportarTag(const QByteArray& tag)
{
    tagsNaoSuportadas_.insert(tag);
    if (const int codigo = int(TagDoNome(tag)); codigo > 0) {
        if (naoSuportadaPorCodigo_.size() <= size_t(codigo))
            naoSuportadaPorCodigo_.resize(size_t(codigo) + 1);
        naoSuportadaPorCodigo_[size_t(codigo)] = true;
    }
}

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
    if (auto h = gancho(&DescricaoFamilia::codBarras))
        return h(*this, tag, codigo);
    return codigo;
}

QByteArray TZEDiPosPrinterClass::ComandoQrCode(const QByteArray& codigo)
{
    if (auto h = gancho(&DescricaoFamilia::qrCode))
        return h(*this, codigo);
    return codigo;
}

QByteArray TZEDiPosPrinterClass::ComandoEspacoEntreLinhas(int espaco)
{
    if (espaco == 0)
        return Comandos.EspacoEntreLinhasPadrao;
    if (Comandos.EspacoEntreLinhas.isEmpty())
        return {};
    return Comandos.EspacoEntreLinhas + char(uint8_t(espaco));
}

QByteArray TZEDiPosPrinterClass::ComandoPaginaCodigo(TZEDiPosPaginaCodigo pagina)
{
    if (auto h = gancho(&DescricaoFamilia::paginaCodigo))
        return h(*this, pagina);
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoGaveta(int numero)
{
    if (auto h = gancho(&DescricaoFamilia::gaveta))
        return h(*this, numero);
    return {};
}

QByteArray TZEDiPosPrinterClass::InicializaBase()
{
    return ComandoEspacoEntreLinhas(PosPrinter->EspacoEntreLinhas) +
           ComandoPaginaCodigo(PosPrinter->PaginaDeCodigo);
}

QByteArray TZEDiPosPrinterClass::ComandoInicializa()
{
    if (auto h = gancho(&DescricaoFamilia::inicializa))
        return h(*this);
    return InicializaBase();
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
        if (ligar)
            fonte.incluir(tipo);
        else
            fonte.excluir(tipo);
        uint8_t n = 0;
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
    switch (tipo) {
    case ftCondensado:
        return ligar ? Comandos.LigaCondensado : Comandos.DesligaCondensado;
    case ftExpandido:
        return ligar ? Comandos.LigaExpandido : Comandos.DesligaExpandido;
    case ftNegrito:
        return ligar ? Comandos.LigaNegrito : Comandos.DesligaNegrito;
    case ftSublinhado:
        return ligar ? Comandos.LigaSublinhado : Comandos.DesligaSublinhado;
    case ftInvertido:
        return ligar ? Comandos.LigaInvertido : Comandos.DesligaInvertido;
    case ftItalico:
        return ligar ? Comandos.LigaItalico : Comandos.DesligaItalico;
    case ftFonteB:
        return ligar ? Comandos.FonteB : Comandos.FonteA;
    case ftAlturaDupla:
        return ligar ? Comandos.LigaAlturaDupla : Comandos.DesligaAlturaDupla;
    case ftNormal:
        break;
    }
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoConfiguraModoPagina()
{
    if (auto h = gancho(&DescricaoFamilia::configuraModoPagina))
        return h(*this);
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoPosicionaModoPagina(int x, int y)
{
    if (auto h = gancho(&DescricaoFamilia::posicionaModoPagina))
        return h(*this, x, y);
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoSelecionarCheque(bool lerMICR, int segundos)
{
    if (auto h = gancho(&DescricaoFamilia::selecionarCheque))
        return h(*this, lerMICR, segundos);
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoEjetarCheque()
{
    if (auto h = gancho(&DescricaoFamilia::ejetarCheque))
        return h(*this);
    return {};
}

void TZEDiPosPrinterClass::Configurar()
{
    if (auto h = gancho(&DescricaoFamilia::configurar))
        h(*this);
}

void TZEDiPosPrinterClass::LerStatus(TZEDiPosPrinterStatus& status)
{
    const DescricaoFamilia* dona = nullptr;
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
            if (resposta.size() < leitura.minimo)
                throw EPosPrinterException(QStringLiteral("Leitura Status, retorno inválido"));
            for (const RegraStatus& regra : leitura.regras)
                if (regra.byte < resposta.size() &&
                    (uint8_t(resposta[regra.byte]) & regra.mascara) == regra.valor)
                    status.incluir(regra.status);
        }
    } catch (const std::exception&) {
        status.incluir(stErroLeitura);
    }
}

QString TZEDiPosPrinterClass::LerInfo()
{
    if (auto h = gancho(&DescricaoFamilia::lerInfo))
        return h(*this);
    InfoImpressora.clear();
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoLerCMC7(int segundos)
{
    if (auto h = gancho(&DescricaoFamilia::comandoLerCMC7))
        return h(*this, segundos);
    return {};
}

QString TZEDiPosPrinterClass::LerCMC7()
{
    if (auto h = gancho(&DescricaoFamilia::lerCMC7))
        return h(*this);
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura,
                                                                int altura)
{
    if (auto h = gancho(&DescricaoFamilia::imprimirImagem))
        return h(*this, raster, largura, altura);
    return {};
}

QByteArray TZEDiPosPrinterClass::ComandoLogo()
{
    if (auto h = gancho(&DescricaoFamilia::logo))
        return h(*this);
    return {};
}

QByteArray TZEDiPosPrinterClass::GravarLogoRasterStr(const QByteArray& raster, int largura, int altura)
{
    if (auto h = gancho(&DescricaoFamilia::gravarLogo))
        return h(*this, raster, largura, altura);
    return {};
}

QByteArray TZEDiPosPrinterClass::ApagarLogo()
{
    if (auto h = gancho(&DescricaoFamilia::apagarLogo))
        return h(*this);
    return {};
}

void TZEDiPosPrinterClass::VerificarKeyCodes()
{
    if (auto h = gancho(&DescricaoFamilia::verificarKeyCodes))
        h(*this);
}
