#pragma once

#include <QHash>
#include <QString>

// What a USB device is, by its vendor and product IDs: "ZEDiUSBID.ini" in the program folder
// when the shop has one, else the table built into the program. Section "Vendors" names the
// vendors; a section per vendor ID lists its products as "description;kind;protocol".
class TZEDiUSBIDDataBase
{
public:
    explicit TZEDiUSBIDDataBase(QString arquivoIni = {});

    struct Produto
    {
        QString descricaoVendor;
        QString descricaoProduto;
        int tipo = 0;      // 0 miscellaneous, 1 receipt printer, 2 label printer, 3 SAT/MF-e
        int protocolo = 0; // for receipt printers the command-set model's ordinal
    };
    // Fills what the database knows of the device; false when the vendor is unknown.
    bool Procurar(const QString& vendorId, const QString& productId, Produto& produto);

    bool Carregado() const { return carregado_; }
    void Carregar();
    void Limpar();

    const QString& ArquivoIni() const { return arquivoIni_; }

    // The built-in table, with the meaning of kinds and protocols as comment lines.
    static const char* TabelaPadrao();

private:
    void ler(const QString& texto);

    QString arquivoIni_;
    bool carregado_ = false;
    QHash<QString, QString> vendors_;
    QHash<QString, QHash<QString, QString>> produtos_;
};
