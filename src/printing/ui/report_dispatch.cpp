#include "printing/ui/report_dispatch.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "printing/ui/printer_choice.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>

namespace despacho {

int ZoomInicial(int larguraTela)
{
    if (larguraTela == 640)
        return 100;
    if (larguraTela == 800)
        return 80;
    if (larguraTela > 800)
        return 105;
    return 90;
}

int ZoomDoTexto(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    bool ok = false;
    const int valor = digitos.trimmed().toInt(&ok);
    return ok ? valor : 100;
}

QString TextoTodas(int paginas)
{
    return paginas < 2 ? QString("Só tem uma Página") : QString("Todas as %1 páginas").arg(paginas);
}

QString NomeComExtensao(const QString& nome, const QString& extensao)
{
    return nome.contains('.') ? nome : nome + extensao;
}

bool FaixaValida(const QString& inicio, const QString& fim)
{
    if (TextoParaInteiro(fim) >= TextoParaInteiro(inicio))
        return true;
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(
        NomeUsuario + ", a página final da faixa não pode ser menor que a Inicial., por favor Verifique !!!",
        "Atenção", "OK", opcoes);
    return false;
}

QString LinhaTextoGravado(const QString& linha)
{
    // Only the accents go: the commas, colons and slashes of amounts and dates stay, and so do
    // the leading blanks that keep the columns in line. The text is written from the report's
    // cells, not through a printer's control codes, so there are no "L ", " p " or " w "
    // leftovers to blank out (blanking them would cut "TOTAL GERAL" to "TOTA  GERAL").
    QString texto = RemoverAcentos(linha);
    while (texto.endsWith(' '))
        texto.chop(1);
    return texto;
}

bool CopiarTextoGravado(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QFile::remove(destino);
    QFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream de(&entrada), para(&saida);
    de.setEncoding(QStringConverter::Utf8);
    para.setEncoding(QStringConverter::Utf8);
    while (!de.atEnd()) {
        const QString linha = LinhaTextoGravado(de.readLine());
        if (!linha.trimmed().isEmpty())
            para << linha << "\n";
    }
    para.flush();
    return saida.error() == QFileDevice::NoError;
}

namespace {

void GravarLinhas(const QString& arquivo, const QStringList& linhas)
{
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        f.write((linhas.join('\n') + '\n').toLatin1());
}

QStringList InicioHtml()
{
    return {"<html>",
            "<head>",
            "<title>Nota Simples</title>",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
            "</head>",
            "<body bgcolor=\"#FFFFFF\" text=\"#000000\">"};
}

// The credit line; on the page shown in the program the template reports open the site in a
// window of its own.
QStringList FimHtml(bool novaJanela = false)
{
    return {"    <td>",
            QString("<font face=\"Arial\" size=\"1\" color=\"#0000FF\"><a href=\"https://zefra.com.br\"%1>"
                    "Enviado pelo sistema Zefra</a></font>")
                .arg(novaJanela ? " target=\"_blank\"" : ""),
            "    </td>", "</body>", "</html>"};
}

} // namespace

QStringList PrepararEmail(const report::PreparedReport& relatorio, bool nomesModelo)
{
    const QString pdf = CaminhoSistema("pdfrel.pdf");
    const auto nomePagina = [nomesModelo](int n) {
        return nomesModelo ? QString("pdfrel.%1.jpg").arg(n)
                           : QString("p%1pdfrel.jpg").arg(n, 3, 10, QChar('0'));
    };
    QFile::remove(pdf);
    report::WritePdf(relatorio, pdf);
    for (int n = 1; QFile::exists(CaminhoSistema(nomePagina(n))); ++n)
        QFile::remove(CaminhoSistema(nomePagina(n)));
    QStringList imagens;
    for (int n = 1; n <= relatorio.pageCount(); ++n) {
        const QString nome = CaminhoSistema(nomePagina(n));
        if (report::RenderPage(relatorio, n - 1, 150).save(nome, "JPEG", 95))
            imagens << nome;
    }
    GravarPaginasEmail(imagens, nomesModelo);
    return imagens;
}

void GravarPaginasEmail(const QStringList& imagens, bool modelo)
{
    const QString paragrafo = "<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"";
    QStringList corpo = InicioHtml(), exibicao = InicioHtml();
    for (int k = 1; k <= imagens.size(); ++k) {
        const QString nome = QFileInfo(imagens[k - 1]).fileName();
        corpo << paragrafo << QString("src=\"cid:IMAGE%1\" alt=%2><o:p></o:p></p>").arg(k).arg(nome);
        // The template reports show each page at the size of the mailed one: the sized opening
        // is left unclosed and the picture's own tag completes it.
        if (modelo)
            exibicao << paragrafo;
        exibicao << "<img src=\"" + imagens[k - 1] + "\">";
    }
    GravarLinhas(CaminhoSistema("webmail.htm"), corpo + FimHtml());
    GravarLinhas(CaminhoSistema("webxml.htm"), exibicao + FimHtml(modelo));
}

QString NomeArquivoPdf(const QString& titulo)
{
    // A title is free text ("Vendas 01/2027", "../x"): no part of it may name another folder
    // or a hidden file, and a control character has no place in a file name.
    QString nome = titulo.trimmed();
    nome.replace(QRegularExpression(R"([\\/:*?"<>|\x00-\x1f\x7f])"), "_");
    nome.replace("..", "_");
    while (nome.startsWith('.'))
        nome.remove(0, 1);
    return nome.trimmed().isEmpty() ? QString("relatorio") : nome.trimmed();
}

void PapelDaImpressora(report::Report& relatorio)
{
    LerTamanhoPapel();
    // Tenths of a millimetre in the printer globals.
    const double largura = TextoParaValor(LarguraPapel) / 10, altura = TextoParaValor(AlturaPapel) / 10;
    if (largura > 0 && altura > 0 && !relatorio.page.fixedSize)
        relatorio.page.size =
            QPageSize(QSizeF(largura, altura), QPageSize::Millimeter, {}, QPageSize::FuzzyMatch);
}

bool Imprimir(const report::PreparedReport& relatorio, int copias, report::PageRange faixa)
{
    const QString impressora = ImpressoraAtual();
    const int vezes = std::max(1, copias);
    bool ok = true;
    for (int i = 0; i < vezes && ok; ++i) {
        if (impressora == ImpressoraPdf) {
            QDir().mkpath(PastaImpressoraPdf());
            // Copies made within the same millisecond are numbered: none overwrites another.
            const QString base = PastaImpressoraPdf() + "/" + NomeArquivoPdf(relatorio.title) + "-" +
                                 QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz");
            QString nome = base + ".pdf";
            for (int n = 2; QFile::exists(nome); ++n)
                nome = base + QString("-%1.pdf").arg(n);
            ok = report::WritePdf(relatorio, nome, faixa);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setPrinterName(impressora);
            ok = printer.isValid() && ImpressoraDisponivel(impressora) &&
                 report::PrintReport(relatorio, printer, faixa);
        }
    }
    if (!ok)
        AvisarImpressaoNaoFeita(impressora);
    return ok;
}

} // namespace despacho

bool ImprimirRelatorioFortes(QWidget* formRelatorio, report::Report& relatorio, const QString& abortar,
                             const QString& modo, int copias, const QString& chaveRecno,
                             const QString& arquivo, Dataset* dados)
{
    bool impresso = true;
    despacho::PapelDaImpressora(relatorio);
    auto preparado = std::make_shared<report::PreparedReport>(report::Prepare(relatorio));
    RelatorioAtual() = preparado;
    if (modo == "P") {
        impresso = despacho::Imprimir(*preparado, copias);
    } else if (modo == "G") {
        ExportarRelatorioImagem("fortes", arquivo);
    } else if (modo == "E") {
        ExportarRelatorioImagem("email", arquivo);
    } else {
        auto* janela = new TPreImprimeNovo(preparado, formRelatorio, chaveRecno, dados);
        janela->mostrar();
    }
    if (abortar == "S")
        Abort();
    return impresso;
}
