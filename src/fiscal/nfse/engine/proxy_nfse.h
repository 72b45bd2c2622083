#pragma once

#include <QString>

class TznNFSe;

// The provider-independent road of the NFS-e screen: each operation fills the parameters of the
// "_ViaProxy" item of the city's layout, runs it through the component and post-processes the
// reply. The component is not owned; when it is freed it clears itself from here, after which
// every call fails with the missing-component message.
class TznProxyNFSe
{
public:
    explicit TznProxyNFSe(TznNFSe* componente = nullptr) { setComponenteNFSe(componente); }
    ~TznProxyNFSe() { setComponenteNFSe(nullptr); }
    TznProxyNFSe(const TznProxyNFSe&) = delete;
    TznProxyNFSe& operator=(const TznProxyNFSe&) = delete;
    TznNFSe* ComponenteNFSe() const { return componente_; }
    void setComponenteNFSe(TznNFSe* c);

    QString GerarXMLPorTX2(const QString& tx2, const QString& extras);
    QString AssinarXML(const QString& xml, const QString& extras);
    QString Enviar(const QString& xml, const QString& extras);
    QString EnviarSincrono(const QString& xml, const QString& extras);
    QString ConsultarLote(const QString& protocolo, const QString& extras);
    QString ConsultarNota(const QString& numeroNota, const QString& extras);
    QString ConsultarNFSePorRPS(const QString& numeroRps, const QString& serieRps, const QString& tipoRps,
                                const QString& extras);
    QString CancelarNota(const QString& chaveNota, const QString& extras);

private:
    TznNFSe& componente() const;
    QString executar(const QString& apelido, const QStringList& nomes, const QStringList& valores);
    friend class TznNFSe;
    TznNFSe* componente_ = nullptr;
};
