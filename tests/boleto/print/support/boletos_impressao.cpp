/*
 * Builds the filled-in boleto the print tests start from and extracts the texts of its prepared
 * pages. The constructor picks a bank profile by collection type, has BoletoDoPerfil create the
 * titles, completes their printed fields and links a print component to them. Values vary with the
 * title's index, so a test can tell the pages apart.
 */
#include "support/boletos_impressao.h"

#include "platform/report/prepared_report.h"

#include <gtest/gtest.h>

QString PixDeTeste(int i)
{
    return QStringLiteral("00020101021226830014br.gov.bcb.pix2561pix.example.com/qr/v2/cobv/%1"
                          "5204000053039865802BR5913FARMACIA ZEFRA6009SAO PAULO62070503***6304ABCD")
        .arg(i);
}

BoletoImpressao::BoletoImpressao(int titulos, TZEDiBoletoLayOut layout, TZEDiTipoCobranca tipo)
{
    const PerfilBanco* perfil = nullptr;
    // The first profile of the type wins; later matches are ignored.
    for (const PerfilBanco& p : PerfisDosBancos())
        if (p.tipo == tipo && !perfil)
            perfil = &p;
    EXPECT_TRUE(perfil) << "a bank with a profile";
    boleto = BoletoDoPerfil(*perfil, c400, titulos);
    TZEDiCedente& c = boleto->Cedente;
    c.Logradouro = QStringLiteral("Avenida Paulista");
    c.NumeroRes = QStringLiteral("1000");
    c.Bairro = QStringLiteral("Bela Vista");
    c.UF = QStringLiteral("SP");
    c.Telefone = QStringLiteral("1133334444");
    c.FantasiaCedente = QStringLiteral("Farmácia Zefra");
    for (int i = 0; i < titulos; ++i) {
        TZEDiTitulo& t = titulo(i);
        t.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
        t.Mensagem << QStringLiteral("Não receber após 30 dias do vencimento");
        // Amounts are in cents and differ by one: 1234.56 for title 0, 1234.57 for title 1.
        t.SetValorDocumento(Decimal::deCentavos(123456 + i));
        // Names count from one, so titulo(0) is "Cliente Número 1".
        t.Sacado.NomeSacado = QStringLiteral("Cliente Número %1").arg(i + 1);
        t.QrCode().Emv = PixDeTeste(i + 1);
        t.Detalhamento << QStringLiteral("Medicamentos do mês %1").arg(i + 1);
    }
    fc = std::make_unique<TZEDiBoletoFCFortes>();
    fc->SetZEDiBoleto(boleto.get());
    fc->LayOut = layout;
    fc->SetDirLogo(pasta.path());
    // Without these, Imprimir could open a window or wait on a print box.
    fc->MostrarPreview = false;
    fc->MostrarSetup = false;
}

// pagina counts from zero, and one past the last page gives an empty list. The report is prepared
// again on each call, so changes made in between are seen.
QStringList BoletoImpressao::textosDaPagina(int pagina)
{
    const auto paginas = fc->PrepararRelatorio();
    QStringList textos;
    if (pagina < paginas->pageCount())
        for (const report::PreparedItem& item : paginas->pages[size_t(pagina)].items)
            if (item.kind == report::ElementKind::Text)
                textos << item.text;
    return textos;
}
