#include "boleto/engine/boleto.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/registro.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

using namespace boleto;

TZEDiBoleto::TZEDiBoleto(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ZEDiBoleto"));
}

TZEDiBoleto::~TZEDiBoleto()
{
    if (fc_)
        fc_->SetZEDiBoleto(nullptr);
}

void TZEDiBoleto::SetZEDiBoletoFC(TZEDiBoletoFCClass* fc)
{
    if (fc_ == fc)
        return;
    TZEDiBoletoFCClass* antigo = fc_;
    fc_ = fc;
    if (antigo && antigo->ZEDiBoleto() == this)
        antigo->SetZEDiBoleto(nullptr);
    if (fc)
        fc->SetZEDiBoleto(this);
}

TZEDiTitulo* TZEDiBoleto::CriarTituloNaLista()
{
    ListadeBoletos.push_back(std::make_unique<TZEDiTitulo>(this));
    return ListadeBoletos.back().get();
}

void TZEDiBoleto::ChecarDadosObrigatorios()
{
    TZEDiBancoClass& b = Banco.BancoClass();
    b.ExigirDisponivel();
    b.ValidarNomeCedente();
    b.ValidarConta();
    b.ValidarDigitoConta();
    b.ValidarAgencia();
    b.ValidarDigitoAgencia();
    // A branch or account cut to the bank's width names another account.
    if (const QString excedida = Cedente.LarguraExcedida(); !excedida.isEmpty())
        throw EZEDiBoleto(excedida);
}

void TZEDiBoleto::Imprimir()
{
    if (!fc_)
        throw EZEDiBoleto(QStringLiteral("Nenhum componente \"ZEDiBoletoFC\" associado"));
    if (Banco.Numero() == 0)
        throw EZEDiBoleto(QStringLiteral("Banco não definido, impossivel listar boleto"));
    ChecarDadosObrigatorios();
    fc_->Imprimir();
}

QString TZEDiBoleto::GerarRemessa(int numeroRemessa)
{
    if (ListadeBoletos.empty())
        throw EZEDiBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    if (DirArqRemessa.isEmpty() || !QDir().mkpath(DirArqRemessa) || !QFileInfo(DirArqRemessa).isDir())
        throw EZEDiBoleto(QStringLiteral("Diretório inválido:\n") + DirArqRemessa);
    QByteArray bytes;
    const QString nome = montarRemessa(numeroRemessa, bytes);
    if (nome.isEmpty())
        return nome;
    // The file is written beside its name and takes it only when whole: a write that fails (a
    // full disk) leaves no piece of it, and a file already of that name as it was. Unbuffered, so
    // a write cut short is seen here: a buffer flushed at the commit would take the cut file as
    // written. Remittances carry the payers' data: the file is the owner's alone.
    QSaveFile arquivo(nome);
    const bool gravado = arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         arquivo.write(bytes) == bytes.size() && arquivo.commit();
    if (!gravado) {
        const QString erro = arquivo.errorString();
        arquivo.cancelWriting();
        throw EZEDiBoleto(
            QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2").arg(nome, erro));
    }
    return nome;
}

QString TZEDiBoleto::GerarRemessaStream(int numeroRemessa, QIODevice& saida)
{
    QByteArray bytes;
    const QString nome = montarRemessa(numeroRemessa, bytes);
    saida.write(bytes);
    return nome;
}

QString TZEDiBoleto::montarRemessa(int numeroRemessa, QByteArray& bytes)
{
    if (ListadeBoletos.empty())
        throw EZEDiBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    Banco.BancoClass().ExigirLayout(LayoutRemessa);
    if (Banco.Numero() == 77) {
        NumeroArquivo = numeroRemessa;
        NomeArqRemessa.clear();
    }
    const QString nome = NomeArqRemessa.isEmpty() ? Banco.CalcularNomeArquivoRemessa()
                                                  : DirArqRemessa + QLatin1Char('/') + NomeArqRemessa;
    // The file's records take their date and time from one reading of the clock.
    const Momento agora(this);
    struct MomentoDaRemessa
    {
        TZEDiBancoClass& banco;
        MomentoDaRemessa(TZEDiBancoClass& b, const Momento& m) : banco(b) { banco.PartilharMomento(&m); }
        ~MomentoDaRemessa() { banco.PartilharMomento(nullptr); }
    } partilhado(Banco.BancoClass(), agora);
    // Each record is encoded straight into the file's bytes as it is written, followed by its
    // line end: the titles' records are written one after the other into one string, with no
    // string and no list entry of their own.
    bytes.clear();
    const bool semAcentos = RemoveAcentosArqRemessa;
    TZEDiBancoClass& banco = Banco.BancoClass();
    QString registro;
    qsizetype titulos = 0;
    // Room for the whole file, from the size of the first title's records.
    const auto reservar = [this, &bytes](qsizetype antes, qsizetype porTitulo) {
        bytes.reserve(antes + porTitulo * qsizetype(ListadeBoletos.size()) + 1024);
    };
    // While a title is written, the object of the one two places on and the texts of the next
    // (whose object was asked for one title before) are brought in from memory; the first two
    // objects and the first texts before the first title.
    const auto antecipar = [this](size_t i, size_t quantos) {
        if (i == 0) {
            ListadeBoletos[0]->AnteciparObjeto();
            if (quantos > 1)
                ListadeBoletos[1]->AnteciparObjeto();
            ListadeBoletos[0]->AnteciparTextos();
        }
        if (i + 2 < quantos)
            ListadeBoletos[i + 2]->AnteciparObjeto();
        if (i + 1 < quantos)
            ListadeBoletos[i + 1]->AnteciparTextos();
    };
    if (LayoutRemessa == c240) {
        const QString cabecalho = Banco.GerarRegistroHeader240(numeroRemessa);
        if (!cabecalho.isEmpty())
            AcrescentarLinhaWindows1252(bytes, cabecalho, semAcentos);
        const qsizetype inicio = bytes.size();
        for (size_t i = 0, quantos = ListadeBoletos.size(); i < quantos; ++i) {
            antecipar(i, quantos);
            if (banco.EscreverTransacao240(*ListadeBoletos[i], registro, bytes, semAcentos))
                ++titulos;
            if (i == 0)
                reservar(inicio, bytes.size() - inicio);
        }
        // The header's entry and one per title, as the trailer counts them.
        const QString trailer = banco.GerarRegistroTrailler240De(1 + qsizetype(ListadeBoletos.size()));
        if (!trailer.isEmpty())
            AcrescentarLinhaWindows1252(bytes, trailer, semAcentos);
    } else {
        QStringList linhas;
        Banco.GerarRegistroHeader400(numeroRemessa, linhas);
        for (const QString& l : linhas)
            AcrescentarLinhaWindows1252(bytes, l, semAcentos);
        const int cabecalho = int(linhas.size());
        int contagem = cabecalho;
        const qsizetype inicio = bytes.size();
        for (size_t i = 0, quantos = ListadeBoletos.size(); i < quantos; ++i) {
            antecipar(i, quantos);
            contagem = banco.EscreverTransacao400(*ListadeBoletos[i], contagem, registro, bytes, semAcentos);
            if (i == 0)
                reservar(inicio, bytes.size() - inicio);
        }
        titulos = contagem - cabecalho;
        banco.EscreverTrailler400(contagem, registro, bytes, semAcentos);
    }
    // A header and a trailer with no title between them is no remittance: the bank would take it
    // and register nothing.
    if (titulos <= 0)
        throw EZEDiBoleto(QStringLiteral("O banco %1 não grava títulos no layout %2: remessa não gerada.")
                              .arg(Banco.Nome(), LayoutRemessa == c240 ? QStringLiteral("CNAB240")
                                                                       : QStringLiteral("CNAB400")));
    return nome;
}

bool AvisarDocumentoInvalidoDoRetorno(TZEDiBoleto& boleto, const QString& documento)
{
    const QString erro = boleto::ErroDocumentoRetorno(boleto::SomenteDigitos(documento));
    if (erro.isEmpty())
        return false;
    boleto.AvisosRetorno << QStringLiteral(
                                "Header do arquivo de retorno: CNPJ/CPF do cedente \"%1\" inválido "
                                "(%2); os títulos foram lidos.")
                                .arg(documento.trimmed(), erro);
    return true;
}

namespace {

// Reads the device to its end in blocks, telling each block.
template <typename Bloco> void LerEmBlocos(QIODevice& entrada, Bloco&& bloco)
{
    while (true) {
        const QByteArray dados = entrada.read(1 << 20);
        if (dados.isEmpty())
            return;
        bloco(dados);
    }
}

} // namespace

QStringList LinhasDoRetorno(QIODevice& entrada, const QString& rotulo)
{
    const auto grandeDemais = [&rotulo] {
        return EZEDiBoleto(rotulo + QStringLiteral("\nO arquivo de retorno é grande demais: um retorno tem "
                                                   "no máximo %1 registros de até 400 posições.")
                                        .arg(MaximoRegistrosRetorno));
    };
    if (!entrada.isSequential() && entrada.size() > MaximoBytesRetorno)
        throw grandeDemais();
    // A first pass tells how the file is written, holding nothing but its first line; the second
    // keeps each line once, decoded that way.
    entrada.seek(0);
    qint64 lidos = 0;
    bool alto = false, primeiraInteira = false;
    QByteArray primeira;
    QStringDecoder utf8(QStringDecoder::Utf8);
    LerEmBlocos(entrada, [&](const QByteArray& dados) {
        lidos += dados.size();
        if (lidos > MaximoBytesRetorno)
            throw grandeDemais();
        alto = alto || std::any_of(dados.begin(), dados.end(), [](char c) { return uchar(c) >= 0x80; });
        if (alto)
            (void)utf8.decode(dados);
        if (!primeiraInteira) {
            const qsizetype fim = dados.indexOf('\n');
            primeira += fim < 0 ? dados : dados.left(fim);
            primeiraInteira = fim >= 0 || primeira.size() > 2000;
        }
    });
    if (primeira.endsWith('\r'))
        primeira.chop(1);
    // A file saved by an editor may begin with the UTF-8 byte-order mark, which is no part of the
    // header record.
    const QByteArray marca("\xEF\xBB\xBF");
    const bool comMarca = primeira.startsWith(marca);
    if (comMarca)
        primeira.remove(0, marca.size());
    const auto registro = [](qsizetype tamanho) { return tamanho == 240 || tamanho == 400; };
    // A file saved as UTF-8 has its accented letters in two bytes each, in the header or only in a
    // later line (a payer's name), where they would move every field after them. A text that is
    // not valid UTF-8 stays as it was read, and so does one whose header has its record length
    // only as Windows-1252.
    const bool comoUtf8 = alto && !utf8.hasError() && lidos > 0 &&
                          (registro(QString::fromUtf8(primeira).size()) || !registro(primeira.size()));
    entrada.seek(0);
    QStringList linhas;
    if (!entrada.isSequential())
        linhas.reserve(qsizetype(entrada.size() / 241) + 1);
    while (!entrada.atEnd()) {
        QByteArray linha = entrada.readLine();
        if (linha.isEmpty())
            break;
        if (linha.endsWith('\n'))
            linha.chop(1);
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (comMarca && linhas.isEmpty())
            linha.remove(0, marca.size());
        linhas.append(comoUtf8 ? QString::fromUtf8(linha) : DeWindows1252(linha));
    }
    // Blank lines, and the end-of-file mark (Ctrl-Z) some systems still add, after the trailer.
    while (!linhas.isEmpty() && linhas.last().trimmed().remove(QChar(0x1A)).isEmpty())
        linhas.removeLast();
    return linhas;
}

void TZEDiBoleto::LerRetorno(QIODevice* entrada)
{
    ListadeBoletos.clear();
    if (entrada) {
        // A stream that cannot go back is read once into memory, no further than the longest
        // return, and then read as any other.
        if (entrada->isSequential()) {
            QByteArray bytes = entrada->read(MaximoBytesRetorno + 1);
            QBuffer copia(&bytes);
            copia.open(QIODevice::ReadOnly);
            lerLinhas(LinhasDoRetorno(copia, QStringLiteral("Stream de Retorno")),
                      QStringLiteral("Stream de Retorno"));
            return;
        }
        lerLinhas(LinhasDoRetorno(*entrada, QStringLiteral("Stream de Retorno")),
                  QStringLiteral("Stream de Retorno"));
        return;
    }
    if (NomeArqRetorno.isEmpty())
        throw EZEDiBoleto(QStringLiteral("NomeArqRetorno deve ser informado."));
    QString caminho = NomeArqRetorno;
    if (!QFileInfo(caminho).isFile())
        caminho = QDir(DirArqRetorno).filePath(NomeArqRetorno);
    QFile arquivo(caminho);
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly))
        throw EZEDiBoleto(QStringLiteral("Arquivo não encontrado:\n") + caminho);
    lerLinhas(LinhasDoRetorno(arquivo, caminho), caminho);
}

void TZEDiBoleto::lerLinhas(const QStringList& lidas, const QString& rotulo)
{
    AvisosRetorno.clear();
    BeneficiariosRetorno.clear();
    if (lidas.isEmpty())
        throw EZEDiBoleto(QStringLiteral("O Arquivo de Retorno (") + rotulo +
                          QStringLiteral(")\nestá vazio.\n Não há "
                                         "dados para processar"));
    // CNAB 240 records end in blanks that a transfer or an editor may cut: a shorter first line that
    // is a file header (batch 0000, record 0) is one, and every line is filled back to its width. A
    // CNAB 400 record ends in its sequence number, so only its own width is one.
    const QString& cabecalho = lidas.first();
    const int largura = cabecalho.size() == 400 ? 400
                        : cabecalho.size() == 240 ||
                                (cabecalho.size() < 240 && Trecho(cabecalho, 4, 8) == QLatin1String("00000"))
                            ? 240
                            : 0;
    QStringList linhas = lidas;
    for (qsizetype i = 0; largura > 0 && i < linhas.size(); ++i) {
        if (linhas.at(i).size() > largura)
            RecusarLinhaDoRetorno(
                i,
                BoletoError(QStringLiteral("o registro tem %1 caracteres, mais que os %2 do layout CNAB%2.")
                                .arg(linhas.at(i).size())
                                .arg(largura)));
        if (largura == 240)
            linhas[i] = PadDireita(linhas.at(i), 240);
    }
    const QString& primeira = linhas.first();
    QString codigo;
    if (primeira.size() == 240) {
        if (primeira.at(6) != QLatin1Char('0'))
            throw EZEDiBoleto(rotulo +
                              QStringLiteral("\nNão é um arquivo de Retorno de cobrança com layout CNAB240 "
                                             "válido."));
        codigo = primeira.left(3);
        LayoutRemessa = c240;
    } else if (primeira.size() == 400) {
        // A bank whose return header carries no bank number recognises its own file by the word.
        const auto& retorno = Banco.BancoClass().Descricao().retorno400;
        const bool semNumero = retorno && retorno->inicioBanco <= 0;
        if (semNumero ? primeira.mid(2, 7).toUpper() != QLatin1String("RETORNO")
                      : !primeira.startsWith(QLatin1String("02RETORNO")))
            throw EZEDiBoleto(rotulo +
                              QStringLiteral("\nNão é um arquivo de Retorno de cobrança com layout CNAB400 "
                                             "válido."));
        codigo = semNumero ? ZerosEsquerda(Banco.Numero(), 3) : primeira.mid(76, 3);
        LayoutRemessa = c400;
    } else {
        throw EZEDiBoleto(rotulo +
                          QStringLiteral("\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. "
                                         "Tamanho da linha inesperado."));
    }
    const bool outroBanco = codigo != ZerosEsquerda(Banco.Numero(), 3) &&
                            codigo != ZerosEsquerda(Banco.NumeroCorrespondente(), 3);
    if (outroBanco && !LeCedenteRetorno)
        throw EZEDiBoleto(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));
    // The readers take the last line for the trailer without reading it: a file cut short would
    // lose its last title, or a segment of it, and still be read as whole.
    const QString& ultima = linhas.last();
    const bool trailer =
        linhas.size() > 1 && (LayoutRemessa == c240 ? Trecho(ultima, 8, 8) == QLatin1String("9")
                                                    : ultima.startsWith(QLatin1Char('9')));
    if (!trailer)
        throw EZEDiBoleto(rotulo +
                          QStringLiteral("\nO arquivo de retorno está incompleto: a última linha não é "
                                         "o registro trailer."));
    if (outroBanco)
        Banco.SetTipoCobranca(GetTipoCobranca(int(LerInteiro(codigo).value_or(0))));
    // A return is taken whole or not at all: a line that cannot be read leaves no title and gives
    // the beneficiary and the file data back as they were.
    const TZEDiCedente cedente = Cedente;
    const int numeroArquivo = NumeroArquivo;
    const QDate dataArquivo = DataArquivo, dataCredito = DataCreditoLanc;
    AvisosRetorno.clear();
    try {
        if (LayoutRemessa == c240)
            Banco.LerRetorno240(linhas);
        else
            Banco.LerRetorno400(linhas);
    } catch (...) {
        ListadeBoletos.clear();
        Cedente = cedente;
        NumeroArquivo = numeroArquivo;
        DataArquivo = dataArquivo;
        DataCreditoLanc = dataCredito;
        AvisosRetorno.clear();
        BeneficiariosRetorno.clear();
        throw;
    }
}

TZEDiTipoCobranca TZEDiBoleto::GetTipoCobranca(int numeroBanco, const QString& codigoComplementar) const
{
    switch (numeroBanco) {
    case 637:
    case 643: {
        // Banks 637 and 643 collect in more than one product; without the complementary code the
        // file cannot say which, and reading it as another product would misread it.
        if (codigoComplementar.trimmed().isEmpty())
            throw EZEDiBoleto(
                QStringLiteral("Erro ao configurar o tipo de cobrança.\nO banco %1 exige o código "
                               "complementar da carteira para ser escolhido pelo arquivo de retorno.")
                    .arg(ZerosEsquerda(numeroBanco, 3)));
        const int codigo = int(LerInteiro(codigoComplementar).value_or(-1));
        if (numeroBanco == 637)
            return codigo == 109   ? cobBancoSofisaItau
                   : codigo == 121 ? cobBancoSofisa
                                   : cobBancoSofisaSantander;
        return codigo == 9 ? cobBancoPineBradesco : cobBancoPine;
    }
    case 8:
    case 33:
    case 353:
        return cobSantander;
    case 1:
        return cobBancoDoBrasil;
    case 104:
        return cobCaixaEconomica;
    case 237:
        return cobBradesco;
    case 341:
        return cobItau;
    case 756:
        return cobBancoob;
    case 85:
        return cobBancoCECRED;
    case 84:
        return cobUniprimeNortePR;
    case 107:
        return cobBancoBocomBBM;
    case 133:
        return cobBancoCresol;
    default:
        break;
    }
    // The other numbers lead to the one collection type of their bank.
    for (int t = 1; t < kQuantidadeTiposCobranca; ++t) {
        const auto tipo = TZEDiTipoCobranca(t);
        const BancoDoTipoCobranca& b = BancoDoTipo(tipo);
        if (b.numero == numeroBanco && b.correspondente == 0)
            return tipo;
    }
    throw EZEDiBoleto(QStringLiteral("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: %1")
                          .arg(numeroBanco));
}
