#include "support/zefra_test.h"

#include "platform/sql/dataset.h"
#include "widgets/tools/megafone.h"
#include "widgets/tools/qv_foto.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(QvFoto, TamanhoDaFotoContraOsLimites)
{
    const QImage foto(300, 200, QImage::Format_RGB32);
    const struct
    {
        int largura, altura;
        bool exato;
        const char* falta;
    } casos[] = {
        {0, 0, false, ""},
        {300, 200, false, ""},
        {299, 0, false, " largura limite da imagem tem que ser 299 pixels. Verifique !!!"},
        {0, 199, false, " altura limite da imagem tem que ser 199 pixels. Verifique !!!"},
        {400, 400, true, " largura tem que ser =  400 e altura tem que ser = 400 pixels. Verifique !!!"},
        {300, 200, true, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConferirTamanhoFoto(foto, c.largura, c.altura, c.exato), c.falta)
            << c.largura << "x" << c.altura;
}

class QvFotoTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        anterior = TFrmQvFoto::EscolherFoto();
        foto = QImage(120, 80, QImage::Format_RGB32);
        foto.fill(QColor(200, 30, 30));
        ASSERT_TRUE(foto.save(pasta.filePath("logo.bmp"), "BMP"));
    }
    void TearDown() override
    {
        TFrmQvFoto::EscolherFoto() = anterior;
        ZefraTest::TearDown();
    }
    std::function<FotoEscolhida(const QString&)> anterior;
    QTemporaryDir pasta;
    QImage foto;
};

TEST_F(QvFotoTest, SalvarFotoBanco_ArquivoDadoVaiParaOCampoComoJpeg)
{
    db->exec("create table empresa (recno int auto_increment primary key, logo longblob)");
    db->exec("insert into empresa (logo) values (null)");
    Dataset ds(&QvDbGlobal().Rede);
    ds.setSql("select recno, logo from empresa");
    ds.open();

    TFrmQvFoto servico;
    EXPECT_TRUE(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, &ds, "logo", 200, 100,
                                        pasta.filePath("logo.bmp"), false));
    const QByteArray gravado = QByteArray::fromHex(value("select hex(logo) from empresa").toLatin1());
    QImage lida;
    ASSERT_TRUE(lida.loadFromData(gravado, "JPEG"));
    EXPECT_EQ(lida.size(), QSize(120, 80));

    // Too wide for the limit: refused with the message, the field unchanged.
    EXPECT_FALSE(servico.SalvarFotoBanco(nullptr, Qt::WindowNoState, &ds, "logo", 100, 0,
                                         pasta.filePath("logo.bmp"), false));
    EXPECT_TRUE(mensagens->saw("largura limite da imagem tem que ser 100 pixels"));
}

TEST_F(QvFotoTest, SalvarFotoHD_GravaAEscolhaComoJpegNaPasta)
{
    TFrmQvFoto::EscolherFoto() = [this](const QString&) { return FotoEscolhida{foto, {}, true}; };
    TFrmQvFoto servico;
    EXPECT_TRUE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, "produto7", 0, 0, pasta.filePath("png")));
    QImage lida(pasta.filePath("png/produto7.jpg"));
    EXPECT_EQ(lida.size(), QSize(120, 80));

    TFrmQvFoto::EscolherFoto() = [](const QString&) { return FotoEscolhida{}; };
    EXPECT_FALSE(servico.SalvarFotoHD(nullptr, Qt::WindowNoState, "produto8", 0, 0, pasta.filePath("png")))
        << "a cancelled choice stores nothing";
    EXPECT_FALSE(QFile::exists(pasta.filePath("png/produto8.jpg")));
}

TEST(Megafone, CamposEmBrancoNaOrdemDoFormulario)
{
    EXPECT_EQ(FaltaNaAtividade({"", "x", "ANA"}), ", Título da atividade não pode ficar em branco !!!");
    EXPECT_EQ(FaltaNaAtividade({"Ligar", "x", " "}), ", Responsável não pode Ficar em Branco !!!");
    EXPECT_EQ(FaltaNaAtividade({"Ligar", "  ", "ANA"}), ", Descrição não pode ficar em Branco !!!");
    EXPECT_TRUE(FaltaNaAtividade({"Ligar", "Cliente pediu", "ANA"}).isEmpty());
}

} // namespace
